#include "lists/ListFillers.h"

#include "dialogs/Dialog.h"
#include "dialogs/DialogState.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "interp/ScriptText.h"
#include "interp/UnexpectedError.h"
#include "lists/ListTarget.h"
#include "platform/FileManager.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "platform/RegistryStore.h"
#include "platform/UserInterface.h"
#include "system/Clipboard.h"
#include "files/FileEntries.h"
#include "settings/Registry.h"
#include "platform/WindowSystem.h"
#include "windows/WindowReference.h"

#include <set>

namespace velmora {

namespace {

// A folder path never grows beyond what the system takes, which bounds the depth.
constexpr std::size_t LongestPath = 4095;
// A walk looks at no more entries than this (a link to the root would list the whole
// system); reaching it ends the walk with @OK() false.
constexpr std::size_t MostEntriesWalked = 1'000'000;
constexpr std::size_t LongestDroppedName = 511;

// One folder being listed: its search path, its entries and how far the walk has come.
struct SearchLevel {
    std::string path;
    std::string folder;
    std::vector<DirectoryEntry> entries;
    std::size_t next { 0 };
};

SearchLevel StartSearch(Runtime& runtime, std::string const& path)
{
    SearchLevel level;
    level.path = path;
    std::string mask;
    // A last name with a "." or a wildcard names a file or a mask; any other path names a
    // folder. Dots further up (~/.local/share/x) say nothing, and a folder named like a
    // file (v1.2) is still a folder.
    std::string last = NamePart(path);
    bool wildcard = last.find_first_of("*?") != std::string::npos;
    bool folder = !wildcard && (last.find('.') == std::string::npos || runtime.ports.fileManager.Attributes(path).value_or(0) & AttributeDirectory);
    if (!folder) {
        level.folder = FolderPart(path);
        mask = NamePart(path);
    } else {
        level.folder = path.ends_with('/') ? path : path + "/";
        mask = "*";
    }
    if (auto entries = runtime.ports.fileManager.ListDirectory(level.folder)) {
        for (DirectoryEntry& entry : *entries) {
            if (MatchesWildcard(entry.name, mask))
                level.entries.push_back(std::move(entry));
        }
    }
    return level;
}

}

void FileListFiller(Runtime& runtime, ListTarget& target)
{
    std::string path = RequiredArgument(runtime);
    FileSelection selection = ParseFileLetters(NextArgument(runtime));
    if (runtime.ErrorCode != ErrorNone)
        return;
    FileManager& files = runtime.ports.fileManager;
    // Hidden, system and folder entries are listed only when asked for.
    constexpr std::uint32_t listedOnlyOnRequest = AttributeHidden | AttributeSystem | AttributeDirectory;
    // Depth first, each folder listed right after its own entry, without native recursion.
    std::vector<SearchLevel> levels;
    levels.push_back(StartSearch(runtime, path));
    // Each folder is searched once: a link back up the walk, or a second link to a folder
    // already searched, is listed but not entered.
    std::set<FileIdentity> searched;
    if (auto identity = files.Identity(levels.back().folder))
        searched.insert(*identity);
    std::size_t walked = 0;
    while (!levels.empty()) {
        SearchLevel& level = levels.back();
        if (level.next >= level.entries.size()) {
            levels.pop_back();
            continue;
        }
        if (++walked > MostEntriesWalked) {
            runtime.SuccessFlag = false;
            break;
        }
        DirectoryEntry const& entry = level.entries[level.next++];
        if (entry.name.starts_with(".") || (entry.attributes & listedOnlyOnRequest & ~selection.mask))
            continue;
        std::string text = FormatFileEntry(runtime, level.folder, entry, selection);
        if (text.empty())
            continue;
        target.Add(text);
        std::string deeper = level.path + "/" + entry.name;
        bool enter = selection.subfolders && (entry.attributes & AttributeDirectory) && deeper.size() <= LongestPath
            && (!entry.identity || searched.insert(*entry.identity).second);
        if (enter)
            levels.push_back(StartSearch(runtime, deeper));
    }
    target.SetPosition(0);
}

void DroppedFilesFiller(Runtime& runtime, ListTarget& target)
{
    if (DialogStateOf(runtime).form && DialogStateOf(runtime).form->pendingDrop) {
        for (std::string name : *DialogStateOf(runtime).form->pendingDrop) {
            name.resize(std::min(name.size(), LongestDroppedName));
            // Short names are the absolute paths here.
            if (runtime.options.shortFileNames)
                name = runtime.ports.fileManager.ExistingAbsolutePath(name).value_or(std::string {});
            target.Add(TextUpToNul(name));
        }
        DialogStateOf(runtime).form->pendingDrop.reset();
    }
    target.SetPosition(0);
}

void RegistryNamesFiller(Runtime& runtime, ListTarget& target, bool values)
{
    std::string rootWord = RequiredArgument(runtime);
    std::string key = RequiredArgument(runtime);
    auto root = RegistryRootFromWord(rootWord);
    if (runtime.ErrorCode != ErrorNone || !root)
        return;
    RegistryStore& store = runtime.ports.registry;
    auto names = values ? store.ValueNames(*root, key) : store.SubKeyNames(*root, key);
    if (!names)
        return;
    // A name that does not fit the buffer (with its closing zero) ends the enumeration.
    for (std::string const& name : *names) {
        if (runtime.options.registryBufferSize <= 0 || name.size() >= static_cast<std::size_t>(runtime.options.registryBufferSize))
            break;
        target.Add(TextUpToNul(name));
    }
}

void CopyToClipboard(Runtime& runtime, ListTarget& target)
{
    std::string text;
    for (std::string const& item : target.Items()) {
        text += item;
        text += "\r\n";
    }
    if (!PutTextOnClipboard(runtime, text))
        throw UnexpectedError("the clipboard cannot be opened");
}

void PasteFromClipboard(Runtime& runtime, ListTarget& target)
{
    std::optional<std::string> text = runtime.ports.userInterface.ClipboardText();
    runtime.SuccessFlag = text.has_value();
    if (!text)
        return;
    int position = target.Position();
    target.ReplaceAll(SplitLines(*text));
    target.SetPosition(position);
}

void WindowListFiller(Runtime& runtime, ListTarget& target, bool scriptList)
{
    target.Clear();
    std::string letters = UpperCase(ArgumentOrDefault(runtime, "N"));
    for (WindowSummary const& window : runtime.ports.windows->TopLevelWindows()) {
        std::string line;
        for (std::size_t index = 0; index < letters.size(); ++index) {
            switch (letters[index]) {
            case 'C':
                line += ClassReferenceMark + window.className.substr(0, LongestWindowName);
                break;
            case 'I':
                line += HandleForm(window.handle);
                break;
            case 'N':
                line += window.title.substr(0, LongestWindowName);
                break;
            default:
                break;
            }
            if (index + 1 < letters.size())
                line += runtime.options.fieldSeparator;
        }
        target.Add(line);
    }
    if (scriptList)
        target.SetPosition(0);
}

}
