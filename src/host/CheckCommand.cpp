#include "host/CheckCommand.h"

#include "host/RunCycle.h"
#include "host/ScriptChecker.h"
#include "host/ScriptLoader.h"
#include "platform/Console.h"

namespace velmora {

int CheckScripts(FileSystem& fileSystem, Console& console, std::ostream& output, std::vector<std::string> const& paths, bool strict)
{
    int exitCode = ExitCodeNormal;
    ScriptChecker checker;
    for (std::string const& path : paths) {
        LoadedScript script = ReadScriptForChecking(fileSystem, path);
        if (!script.failure.empty()) {
            console.WriteError("velmora: " + script.failure);
            exitCode = ExitCodeUsage;
            continue;
        }
        for (CheckFinding const& finding : checker.Check(script.lines)) {
            output << path << ':' << finding.line << ": " << (finding.note ? "note: " : "error: ") << finding.message << '\n';
            if (exitCode == ExitCodeNormal && (!finding.note || strict))
                exitCode = ExitCodeScriptError;
        }
    }
    output.flush();
    return exitCode;
}

}
