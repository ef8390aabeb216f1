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
#include <variant>

namespace velmora {

namespace {

// The script's lines, or the warning line that takes their place.
std::variant<std::vector<std::string>, std::string_view> ReadScriptLines(FileSystem& fileSystem, RunRequest const& request)
{
    std::string const& source = request.payloadSource.empty() ? request.scriptPath : request.payloadSource;
    auto file = fileSystem.OpenForReading(source);
    if (!file)
        return CannotOpenScriptLine;
    if (auto lines = ReadPayloadScript(*file))
        return std::move(*lines);
    // The runtime under its own name also runs plain-text scripts.
    if (request.standAlone) {
        if (auto text = ReadPlainText(*file))
            return SplitScriptText(*text);
    }
    return CorruptScriptLine;
}

}

std::vector<std::string> LoadScript(Runtime& runtime, RunRequest const& request)
{
    if (request.scriptPath.empty())
        return { std::string(AboutLine) };
    auto result = ReadScriptLines(runtime.ports.fileSystem, request);
    if (auto* warning = std::get_if<std::string_view>(&result))
        return { std::string(*warning) };
    runtime.ports.userInterface.SetApplicationIcon(IconFileBeside(runtime.ports.fileSystem, request.scriptPath));
    return std::move(std::get<std::vector<std::string>>(result));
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
