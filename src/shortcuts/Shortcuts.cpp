#include "shortcuts/Shortcuts.h"

#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/FileManager.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "files/FileEntries.h"
#include "shortcuts/ShellLinkReader.h"
#include "shortcuts/ShellLinkWriter.h"
#include "shortcuts/ShortcutState.h"

#include <string_view>

namespace velmora {

namespace {

constexpr std::string_view CreateWord = "CREATE";
constexpr std::string_view ShortcutExtension = ".LNK";
constexpr char TargetSeparator = '|';
// Shortcuts are small; anything larger is not read (a video in a listed folder).
constexpr std::uint64_t LargestShortcut = 1 << 20;

// The file's path as given, made absolute against the current folder when it is relative:
// a shortcut stores full paths.
std::string FullPath(Runtime& runtime, std::string const& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    return runtime.ports.fileSystem.AbsolutePath(path);
}

// Whether a shortcut's target is there, as the shell's resolving asks. A relative target
// starts at the shortcut's own folder. A drive-letter or network-share path, as shortcuts
// made on Windows hold, names nothing that can be looked up here and is given as stored.
bool TargetResolves(Runtime& runtime, std::string const& shortcut, std::string const& target)
{
    bool foreign = target.find('\\') != std::string::npos || (target.size() >= 2 && target[1] == ':');
    if (foreign)
        return true;
    std::string path = target.front() == '/' ? target : FolderPart(shortcut) + target;
    return runtime.ports.fileManager.ExistingAbsolutePath(path).has_value();
}

}

void StartShortcuts(Runtime& runtime)
{
    ShortcutState& shortcuts = runtime.StateOf<ShortcutState>();
    if (shortcuts.started)
        return;
    shortcuts.started = true;
    runtime.SuccessFlag = true;
}

void LinkCommand(Runtime& runtime, CommandEntry const&)
{
    std::string word = NextArgument(runtime);
    if (!EqualIgnoringCase(word, CreateWord)) {
        FailLine(runtime, ErrorUnknownSubCommand);
        return;
    }
    std::string target = RequiredArgument(runtime);
    std::string folder = RequiredArgument(runtime);
    std::string name = RequiredArgument(runtime);
    std::string icon = NextArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    StartShortcuts(runtime);
    ShellLink link;
    link.target = FullPath(runtime, target);
    link.iconLocation = FullPath(runtime, icon);
    auto bytes = ShellLinkWriter::Write(link);
    // The extension is added even when the name has it already, as the language does.
    runtime.SuccessFlag = bytes && runtime.ports.fileSystem.WriteFileAtomically(folder + "/" + name + std::string(ShortcutExtension), *bytes);
}

std::string ReadShortcut(Runtime& runtime, std::string const& path)
{
    auto file = runtime.ports.fileSystem.OpenForReading(path);
    if (!file || file->Size() > LargestShortcut)
        return {};
    std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
    bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
    auto link = ShellLinkReader::Read(bytes);
    if (!link || link->target.empty() || !TargetResolves(runtime, path, link->target))
        return {};
    return link->target + TargetSeparator + link->description;
}

// Compared whole: LINK knows no other word and no shortened one.
TableWords LinkSubCommandWords()
{
    return TableWords { {}, { CreateWord } };
}

}
