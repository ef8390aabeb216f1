#include "files/DateFileFunctions.h"

#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/FunctionEntry.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/Clock.h"
#include "platform/FileManager.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "platform/SystemFacts.h"
#include "files/DateTexts.h"
#include "files/FileEntries.h"
#include "system/SharedTextBuffer.h"

namespace velmora {

namespace {

// Paths longer than this have no short form, as the language's 128-byte buffer allows.
constexpr std::size_t LongestShortName = 127;

// A folder written into the shared text buffer, which holds fewer than 255 bytes.
std::string ThroughSharedBuffer(Runtime& runtime, std::string const& folder)
{
    SharedTextOf(runtime) = folder.size() < SharedTextBufferSize - 1 ? folder : std::string {};
    return TextUpToNul(SharedTextOf(runtime));
}

}

void DateTimeFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string format = NextFunctionArgument(runtime);
    std::string value = NextFunctionArgument(runtime);
    LocalDateTime moment;
    if (value.empty()) {
        moment = runtime.ports.clock.Now();
    } else if (value.find(runtime.Regional().dateSeparator) != std::string::npos) {
        auto date = ParseRegionalDate(value, runtime.Regional(), runtime.ports.clock.Now().year);
        if (date)
            moment = { date->year, date->month, date->day, 0, 0, 0 };
        else
            FailLine(runtime, ErrorInvalidValue);
    } else {
        auto unpacked = UnpackDateTime(static_cast<std::uint32_t>(TextToInteger(value)));
        if (unpacked)
            moment = *unpacked;
        else
            FailLine(runtime, ErrorInvalidValue);
    }
    if (runtime.ErrorCode != ErrorNone)
        return;
    runtime.FunctionResult = format.empty() ? IntegerToText(PackDateTime(moment)) : FormatDateTime(format, moment, runtime.Regional());
}

void FileFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string pattern = NextFunctionArgument(runtime);
    FileSelection selection = ParseFileLetters(NextFunctionArgument(runtime));
    if (pattern.empty())
        return;
    std::string folder = FolderPart(pattern);
    std::string mask = NamePart(pattern);
    auto entries = runtime.ports.fileManager.ListDirectory(folder);
    if (!entries)
        return;
    // Hidden, system and folder entries are passed over unless asked for.
    constexpr std::uint32_t searchedOnlyOnRequest = AttributeHidden | AttributeSystem | AttributeDirectory;
    for (DirectoryEntry const& entry : *entries) {
        if (!MatchesWildcard(entry.name, mask))
            continue;
        if (entry.attributes & searchedOnlyOnRequest & ~selection.mask)
            continue;
        // Only the first entry found counts, even when the selection then drops it.
        runtime.FunctionResult = FormatFileEntry(runtime, folder, entry, selection);
        return;
    }
}

void FileNamePartFunction(Runtime& runtime, FunctionEntry const& function)
{
    std::string path = NextFunctionArgument(runtime);
    std::string name = NamePart(path);
    std::string extension = ExtensionOf(name);
    switch (function.operation) {
    case PartName:
        runtime.FunctionResult = name.substr(0, name.size() - extension.size());
        break;
    case PartPath:
        runtime.FunctionResult = FolderPart(path);
        break;
    default:
        runtime.FunctionResult = extension.substr(std::min<std::size_t>(1, extension.size()), 3);
        break;
    }
}

void ShortNameFunction(Runtime& runtime, FunctionEntry const&)
{
    // No short names here: the short form of an existing path is its absolute path.
    std::string path = NextFunctionArgument(runtime);
    auto absolute = path.empty() ? std::nullopt : runtime.ports.fileManager.ExistingAbsolutePath(path);
    if (absolute && absolute->size() <= LongestShortName)
        runtime.FunctionResult = *absolute;
}

void CurrentDirectoryFunction(Runtime& runtime, FunctionEntry const&)
{
    // One file system, no drive letters: every drive's current folder is the current folder.
    FunctionArgumentOrDefault(runtime, "@");
    runtime.FunctionResult = runtime.ports.fileManager.CurrentDirectory();
}

void WindowsDirectoryFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string which = UpperCase(FunctionArgumentOrDefault(runtime, "W"));
    std::string folder;
    if (which == "S") {
        folder = runtime.ports.systemFacts.RuntimeFolder();
    } else {
        folder = runtime.ports.fileSystem.UserSettingsFolder();
        runtime.ports.fileSystem.MakeFolders(folder);
    }
    runtime.FunctionResult = ThroughSharedBuffer(runtime, folder);
}

}
