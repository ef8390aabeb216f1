#include "files/FileEntries.h"

#include "interp/Conversions.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "files/DateTexts.h"
#include "shortcuts/Shortcuts.h"

namespace velmora {

FileSelection ParseFileLetters(std::string_view letters)
{
    FileSelection selection;
    for (char letter : UpperCase(letters)) {
        switch (letter) {
        case 'R':
            selection.mask |= AttributeReadOnly;
            break;
        case 'H':
            selection.mask |= AttributeHidden;
            break;
        case 'S':
            selection.mask |= AttributeSystem;
            break;
        case 'D':
            selection.mask |= AttributeDirectory;
            break;
        case 'A':
            selection.mask |= AttributeArchive;
            break;
        case 'F':
            selection.name = true;
            break;
        case 'L':
            selection.link = true;
            break;
        case 'Z':
            selection.size = true;
            break;
        case 'T':
            selection.time = true;
            break;
        case '*':
            selection.mask = AttributeDirectory;
            selection.subfolders = true;
            break;
        default:
            break;
        }
    }
    if (!selection.time && !selection.size)
        selection.name = true;
    return selection;
}

std::string FormatFileEntry(Runtime& runtime, std::string const& folder, DirectoryEntry const& entry, FileSelection const& selection)
{
    if (selection.mask != 0 && (entry.attributes & selection.mask) == 0)
        return {};
    std::string text;
    auto field = [&](std::string const& value) {
        text += value;
        text += runtime.options.fieldSeparator;
    };
    if (selection.name)
        field(folder + entry.name);
    if (selection.link) {
        StartShortcuts(runtime);
        field(ReadShortcut(runtime, folder + entry.name));
    }
    if (selection.size)
        field(IntegerToText(static_cast<std::int32_t>(static_cast<std::uint32_t>(entry.size))));
    if (selection.time)
        field(IntegerToText(PackDateTime(entry.lastWrite)));
    if (!text.empty())
        text.pop_back();
    return text;
}

namespace {

bool MatchesLiterally(std::string_view name, std::string_view pattern)
{
    // Iterative matching with one back-tracking point for the last "*".
    std::size_t nameIndex = 0;
    std::size_t patternIndex = 0;
    std::size_t starIndex = std::string_view::npos;
    std::size_t starName = 0;
    while (nameIndex < name.size()) {
        if (patternIndex < pattern.size() && (pattern[patternIndex] == '?' || pattern[patternIndex] == name[nameIndex])) {
            ++nameIndex;
            ++patternIndex;
        } else if (patternIndex < pattern.size() && pattern[patternIndex] == '*') {
            starIndex = patternIndex++;
            starName = nameIndex;
        } else if (starIndex != std::string_view::npos) {
            patternIndex = starIndex + 1;
            nameIndex = ++starName;
        } else {
            return false;
        }
    }
    while (patternIndex < pattern.size() && pattern[patternIndex] == '*')
        ++patternIndex;
    return patternIndex == pattern.size();
}

}

bool MatchesWildcard(std::string_view name, std::string_view pattern)
{
    if (MatchesLiterally(name, pattern))
        return true;
    // A final ".*" may also match the end of the name, so "*.*" takes README and Makefile
    // and "notes.*" takes notes; a final "." takes a name without an extension ("*.").
    if (pattern.ends_with(".*"))
        return MatchesLiterally(name, pattern.substr(0, pattern.size() - 2));
    if (pattern.ends_with('.') && name.find('.') == std::string_view::npos)
        return MatchesLiterally(name, pattern.substr(0, pattern.size() - 1));
    return false;
}

std::string FolderPart(std::string_view path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string {} : std::string(path.substr(0, slash + 1));
}

std::string NamePart(std::string_view path)
{
    std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, 255));
}

std::string ExtensionOf(std::string_view name)
{
    std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string {} : std::string(name.substr(dot));
}

}
