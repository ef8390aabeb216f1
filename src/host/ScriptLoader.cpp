#include "host/ScriptLoader.h"

#include "interp/FixedTexts.h"
#include "host/RunCycle.h"
#include "host/ScriptPayload.h"
#include "interp/ScriptText.h"
#include "interp/Runtime.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

#include <string_view>

namespace velmora {

namespace {

struct ScriptSource {
    std::vector<std::string> lines;
    std::string_view warning;  // the line that takes the script's place
    std::string failure;
    bool stream { false };
};

ScriptSource Failed(std::string_view warning, std::string failure)
{
    return { {}, warning, std::move(failure), false };
}

// Plain text read from a pipe, a terminal or standard input; a packed program is always
// a regular file.
ScriptSource ReadScriptStream(FileSystem& fileSystem, std::string const& source)
{
    std::string reason;
    auto text = fileSystem.ReadStream(source, reason);
    if (!text)
        return Failed(CannotOpenScriptLine, "cannot open script " + source + ": " + reason);
    if (text->find('\0') != std::string::npos)
        return Failed(CorruptScriptLine, source + " holds no script");
    return { SplitScriptText(*text), {}, {}, true };
}

ScriptSource ReadScriptLines(FileSystem& fileSystem, RunRequest const& request)
{
    std::string const& source = request.payloadSource.empty() ? request.scriptPath : request.payloadSource;
    auto file = fileSystem.OpenForReading(source);
    if (!file) {
        if (request.standAlone)
            return ReadScriptStream(fileSystem, source);
        return Failed(CannotOpenScriptLine, "cannot open the program " + source);
    }
    if (auto lines = ReadPayloadScript(*file))
        return { std::move(*lines), {}, {}, false };
    // The runtime under its own name also runs plain-text scripts.
    if (request.standAlone) {
        if (auto text = ReadPlainText(*file))
            return { SplitScriptText(*text), {}, {}, false };
    }
    return Failed(CorruptScriptLine, source + " holds no script");
}

}

LoadedScript LoadScript(Runtime& runtime, RunRequest const& request)
{
    if (request.scriptPath.empty())
        return { { std::string(AboutLine) }, {} };
    ScriptSource source = ReadScriptLines(runtime.ports.fileSystem, request);
    if (!source.failure.empty())
        return { { std::string(source.warning) }, std::move(source.failure) };
    if (!source.stream)
        runtime.ports.userInterface.SetApplicationIcon(IconFileBeside(runtime.ports.fileSystem, request.scriptPath));
    return { std::move(source.lines), {} };
}

LoadedScript ReadScriptForChecking(FileSystem& fileSystem, std::string const& path)
{
    ScriptSource source = ReadScriptLines(fileSystem, RunRequest(path, {}));
    return { std::move(source.lines), std::move(source.failure) };
}

std::string IconFileBeside(FileSystem& fileSystem, std::string const& path)
{
    std::size_t nameStart = path.find_last_of('/') + 1;
    std::size_t dot = path.find_last_of('.');
    std::string base = dot == std::string::npos || dot <= nameStart ? path : path.substr(0, dot);
    for (char const* extension : { ".png", ".svg", ".ico" }) {
        if (fileSystem.IsFile(base + extension))
            return base + extension;
    }
    return {};
}

}
