#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

class Runtime;

struct RunRequest {
    // The runtime under its own name, running the script at scriptPath (a plain-text
    // script or a packed program); an empty path runs the about box.
    RunRequest(std::string script, std::vector<std::string> scriptParameters)
        : scriptPath(std::move(script))
        , parameters(std::move(scriptParameters))
    {
    }
    // A packed program running the script it carries, read from source.
    static RunRequest PackedProgram(std::string programPath, std::vector<std::string> scriptParameters, std::string source)
    {
        RunRequest request(std::move(programPath), std::move(scriptParameters));
        request.standAlone = false;
        request.payloadSource = std::move(source);
        return request;
    }

    std::string scriptPath;  // %0
    std::vector<std::string> parameters;  // %1..%9
    bool standAlone { true };
    // A script that is not executable runs only after the user says so (a double-click).
    bool askUnlessExecutable { false };
    std::string payloadSource;  // where the script is read when not from scriptPath
};

// The process exit codes. STOP N ends with N (0 to 255) instead of ExitCodeNormal.
inline constexpr int ExitCodeNormal = 0;
inline constexpr int ExitCodeScriptError = 1;
inline constexpr int ExitCodeUsage = 2;
inline constexpr int ExitCodeRobotFailure = 3;
// A box or dialog that cannot be shown, or a module that cannot be loaded.
inline constexpr int ExitCodeNoDisplay = 4;

// The whole run: load, reset, run, report, end. Returns the process exit code.
int RunScript(Runtime& runtime, RunRequest const& request);

void ResetInterpreter(Runtime& runtime, std::vector<std::string> const& parameters, std::string const& programParameter1);
// The name a program's settings are kept under: its file name cut before the first ".".
std::string ProgramKeyName(std::string const& path);
// Runs the main loop, reports an error that ended it and ends the run; the exit code.
int StartScript(Runtime& runtime);
void Terminate(Runtime& runtime);
void EndOfRunCleanup(Runtime& runtime);
void AppException(Runtime& runtime, std::string_view what);

}
