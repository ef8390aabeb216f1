#pragma once

#include <string>
#include <vector>

namespace velmora {

class Runtime;

struct RunRequest {
    std::string scriptPath;  // empty: the about box runs instead
    std::vector<std::string> parameters;  // %1..%9
};

inline constexpr int ExitCodeNormal = 0;
inline constexpr int ExitCodeRobotFailure = 3;

// The whole run: load, reset, run, report, end. Returns the process exit code.
int RunScript(Runtime& runtime, RunRequest const& request);

void ResetInterpreter(Runtime& runtime, std::vector<std::string> const& parameters, std::string const& programParameter1);
void StartScript(Runtime& runtime);
void Terminate(Runtime& runtime);
void EndOfRunCleanup(Runtime& runtime);
void AppException(Runtime& runtime);

}
