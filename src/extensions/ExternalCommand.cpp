#include "extensions/ExternalCommand.h"

#include "dialogs/DialogState.h"
#include "extensions/LoadedExtension.h"
#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "interp/UnexpectedError.h"
#include "platform/ExtensionLoader.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "platform/SystemFacts.h"

#include <algorithm>
#include <variant>

namespace velmora {

namespace {

constexpr std::string_view WindowsLibrarySuffix = ".dll";
constexpr std::string_view LibrarySuffix = ".so";

// The file names a library name stands for: itself, and for a Windows name the Linux one.
std::vector<std::string> LibraryFileNames(std::string const& name)
{
    std::vector<std::string> names { name };
    if (name.size() > WindowsLibrarySuffix.size()
        && EqualIgnoringCase(std::string_view(name).substr(name.size() - WindowsLibrarySuffix.size()), WindowsLibrarySuffix))
        names.push_back(name.substr(0, name.size() - WindowsLibrarySuffix.size()) + std::string(LibrarySuffix));
    return names;
}

// Loads the first candidate that is a library; nothing when none is, or when the first
// library found has no Init. Then reason says why, and where the library was looked for.
std::unique_ptr<ExtensionModule> LoadLibrary(Runtime& runtime, std::string const& name, std::string& reason)
{
    std::string runtimeFolder = runtime.ports.systemFacts.RuntimeFolder();
    std::string lookedFor;
    for (std::string const& file : ExtensionFileCandidates(name, runtime.ScriptDirectory, runtimeFolder)) {
        auto loaded = runtime.ports.extensions.Load(file);
        if (auto* module = std::get_if<std::unique_ptr<ExtensionModule>>(&loaded))
            return std::move(*module);
        if (std::get<ExtensionLoader::Refusal>(loaded) == ExtensionLoader::Refusal::NoInit) {
            reason = file + std::string(ExtensionWithoutInitDetail);
            return nullptr;
        }
        lookedFor += (lookedFor.empty() ? "" : ", ") + file;
        if (file.find('/') == std::string::npos)
            lookedFor += ExtensionSearchedDetail;
        else if (runtime.ports.fileSystem.IsFile(file))
            lookedFor += std::string(ExtensionNotLoadableDetail);
    }
    reason = std::string(ExtensionNotFoundDetail) + lookedFor;
    return nullptr;
}

// The native id of the script's dialog window, 0 while there is none.
std::uint64_t ApplicationWindow(Runtime& runtime)
{
    std::unique_ptr<Dialog> const& form = DialogStateOf(runtime).form;
    return form ? form->Window().FormWindowId() : 0;
}

}

std::vector<std::string> ExtensionFileCandidates(std::string const& name, std::string const& scriptDirectory, std::string const& runtimeFolder)
{
    std::vector<std::string> names = LibraryFileNames(name);
    if (name.find('/') != std::string::npos)
        return names;
    // Never the current folder for a bare name: a script started from a download folder
    // would run whatever library lies there. A script that wants it says "./name".
    std::vector<std::string> candidates;
    auto addIn = [&candidates, &names](std::string folder) {
        if (folder.empty())
            return;
        if (folder.back() != '/')
            folder += '/';
        for (std::string const& file : names)
            candidates.push_back(folder + file);
    };
    addIn(scriptDirectory);
    addIn(runtimeFolder);
    candidates.insert(candidates.end(), names.begin(), names.end());
    return candidates;
}

void ExternalCommand(Runtime& runtime, CommandEntry const&)
{
    if (runtime.ExtensionCount() >= MaximumExtensions) {
        FailLine(runtime, ErrorExtensionNotLoaded, std::string(TooManyExtensionsDetail));
        return;
    }
    std::string name = NextArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    // Never the runtime's own program, which a library loader gives for no name.
    std::string reason(NoExtensionNamedDetail);
    std::unique_ptr<ExtensionModule> module = name.empty() ? nullptr : LoadLibrary(runtime, name, reason);
    if (!module) {
        FailLine(runtime, ErrorExtensionNotLoaded, reason);
        return;
    }
    std::string parameter = NextArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;

    std::optional<ExtensionAnnouncement> announced = module->Initialise(ApplicationWindow(runtime), parameter);
    // What the library would do next is anyone's guess: the run ends as for any failure
    // the language has no code for.
    if (!announced)
        throw UnexpectedError("the extension library " + name + " faulted in Init");
    // No room for even one NUL: no call could pass an argument.
    if (announced->bufferSize < 1) {
        FailLine(runtime, ErrorExtensionNotLoaded, name + std::string(ExtensionWithoutRoomDetail));
        return;
    }
    runtime.ExtensionArgCount = std::max(runtime.ExtensionArgCount, announced->argumentCount);
    // A size beyond the grant would burden every library's calls; only its own fail.
    if (announced->bufferSize <= LargestArgumentBlock)
        runtime.ExtensionBufferSize = std::max(runtime.ExtensionBufferSize, announced->bufferSize);
    std::string word = announced->name.substr(0, LongestExtensionName);
    // A library without a word keeps its place in the table but never matches one.
    if (word.empty())
        FailLine(runtime, ErrorExtensionNotLoaded, name + std::string(ExtensionWithoutWordDetail));
    runtime.extensions.push_back(std::make_unique<LoadedExtension>(std::move(word), std::move(module), announced->bufferSize));
}

}
