#include "host/RunCycle.h"

#include "host/BoxAutomation.h"
#include "host/FixedTexts.h"
#include "host/MessageBox.h"
#include "host/Robot.h"
#include "host/ScriptText.h"
#include "interp/ErrorCodes.h"
#include "interp/MainLoop.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "system/ExtensionLibrary.h"

namespace velmora {

namespace {

std::string FileNamePart(std::string const& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file name cut before its first "."; empty when it has none.
std::string NameBeforeFirstDot(std::string const& path)
{
    std::string name = FileNamePart(path);
    std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string {} : name.substr(0, dot);
}

std::vector<std::string> LoadScriptLines(Runtime& runtime)
{
    if (runtime.ScriptExePath.empty())
        return { std::string(AboutLine) };
    auto content = runtime.ports.fileSystem.ReadWholeFile(runtime.ScriptExePath);
    if (!content)
        return { std::string(CannotOpenScriptLine) };
    return SplitScriptText(*content);
}

}

int RunScript(Runtime& runtime, RunRequest const& request)
{
    runtime.ScriptStore.clear();
    runtime.StandAloneMode = true;
    runtime.ScriptExePath = request.scriptPath;
    runtime.ScriptDirectory.clear();
    if (!runtime.ScriptExePath.empty()) {
        // Absolute, so that names relative to the script survive a change of folder.
        std::string absolute = runtime.ports.fileSystem.AbsolutePath(runtime.ScriptExePath);
        runtime.ScriptDirectory = absolute.substr(0, absolute.find_last_of('/') + 1);
    }
    std::string keyName = NameBeforeFirstDot(runtime.ScriptExePath);
    runtime.SavedPositionKey = keyName.empty() ? std::string {} : std::string(SavedPositionPrefix) + keyName;

    try {
        runtime.SetScript(LoadScriptLines(runtime));
        // Under its own name the runtime's first program parameter is the script.
        ResetInterpreter(runtime, request.parameters, request.scriptPath);
        StartScript(runtime);
        runtime.automation.CheckAllStepsUsed();
    } catch (RobotFailure const& failure) {
        runtime.ports.console.WriteError("velmora: " + failure.message);
        Terminate(runtime);
        return ExitCodeRobotFailure;
    }
    return ExitCodeNormal;
}

void ResetInterpreter(Runtime& runtime, std::vector<std::string> const& parameters, std::string const& programParameter1)
{
    for (std::string& variable : runtime.VariableTable)
        variable.clear();
    runtime.Extensions.clear();
    runtime.ComInitialized = false;
    for (std::size_t index = 0; index < 9 && index < parameters.size(); ++index)
        runtime.VariableTable[index] = parameters[index];
    runtime.SuccessFlag = true;
    runtime.CurrentLine = 0;
    runtime.RepeatDepth = 0;
    runtime.GosubDepth = 0;
    runtime.StayOnTop = false;
    runtime.PendingEvent.clear();
    runtime.ErrorTrapLabel.clear();
    runtime.AppTitle = std::string(ApplicationTitle);
    runtime.ShortFileNames = false;
    runtime.RegBufSize = 256;
    runtime.SleepTime = 50;
    runtime.FieldSeparator = '|';
    runtime.KeyDelay = 10;
    runtime.ScaleBase = 0;
    runtime.IniFileName = ResolveFileName(runtime, std::string(DefaultIniFileName));
    runtime.IniSectionPrefix = std::string(IniSectionPrefixStart) + NameBeforeFirstDot(programParameter1);
    runtime.DefaultIniInUse = true;
}

void StartScript(Runtime& runtime)
{
    try {
        MainLoop(runtime);
    } catch (RobotFailure const&) {
        throw;
    } catch (...) {
        AppException(runtime);
        return;
    }
    if (runtime.ErrorCode > 0)
        ShowMessageBox(runtime, runtime.AppTitle, FormatReport(RunTimeErrorReport, { runtime.ErrorCode, runtime.CurrentLine }), StyleWarning);
    Terminate(runtime);
}

void AppException(Runtime& runtime)
{
    runtime.ScriptFinished = true;
    try {
        ShowMessageBox(runtime, runtime.AppTitle, FormatReport(UnexpectedErrorReport, { runtime.CurrentLine }), StyleWarning);
    } catch (RobotFailure const&) {
        Terminate(runtime);
        throw;
    } catch (...) {
        runtime.ports.console.WriteError("velmora: unexpected error at line " + std::to_string(runtime.CurrentLine));
    }
    Terminate(runtime);
}

void Terminate(Runtime& runtime)
{
    EndOfRunCleanup(runtime);
    runtime.ScriptStore.clear();
}

void EndOfRunCleanup(Runtime& runtime)
{
    runtime.ComInitialized = false;
    // Unloaded in load order, without notice.
    for (auto& extension : runtime.Extensions)
        extension.reset();
    runtime.Extensions.clear();
}

}
