#include "host/RunCycle.h"

#include "dialogs/Dialog.h"
#include "lists/ScriptList.h"
#include "robot/BoxAutomation.h"
#include "interp/FixedTexts.h"
#include "boxes/MessageBox.h"
#include "robot/Robot.h"
#include "host/ScriptLoader.h"
#include "interp/ErrorCodes.h"
#include "interp/MainLoop.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/PortUnavailable.h"
#include "platform/Ports.h"
#include "interp/ExtensionLibrary.h"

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

}

int RunScript(Runtime& runtime, RunRequest const& request)
{
    runtime.ScriptStore.clear();
    runtime.StandAloneMode = request.standAlone;
    runtime.ScriptExePath = request.scriptPath;
    runtime.ScriptDirectory.clear();
    if (!runtime.ScriptExePath.empty()) {
        // Absolute, so that names relative to the script survive a change of folder.
        std::string absolute = runtime.ports.fileSystem.AbsolutePath(runtime.ScriptExePath);
        runtime.ScriptDirectory = absolute.substr(0, absolute.find_last_of('/') + 1);
    }
    std::string keyName = ProgramKeyName(runtime.ScriptExePath);
    runtime.SavedPositionKey = keyName.empty() ? std::string {} : std::string(SavedPositionPrefix) + keyName;

    try {
        runtime.SetScript(LoadScript(runtime, request));
        // Program parameter 1 is the script under the runtime's own name, and the
        // script's first parameter in a packed program.
        std::string programParameter1 = request.standAlone ? request.scriptPath
            : request.parameters.empty()                   ? std::string {}
                                                           : request.parameters.front();
        ResetInterpreter(runtime, request.parameters, programParameter1);
        StartScript(runtime);
        runtime.automation.CheckAllStepsUsed();
    } catch (RobotFailure const& failure) {
        runtime.ports.console.WriteError("velmora: " + failure.message);
        Terminate(runtime);
        return ExitCodeRobotFailure;
    } catch (PortUnavailable const& failure) {
        runtime.ports.console.WriteError("velmora: " + failure.message);
        Terminate(runtime);
        return ExitCodeNoDisplay;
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
    // A script's name needs no extension on Linux; any other parameter keeps the rule
    // that a word without "." adds nothing.
    std::string sectionName = runtime.StandAloneMode ? ProgramKeyName(programParameter1) : NameBeforeFirstDot(programParameter1);
    runtime.IniSectionPrefix = std::string(IniSectionPrefixStart) + sectionName;
    runtime.DefaultIniInUse = true;
}

std::string ProgramKeyName(std::string const& path)
{
    // Programs and scripts on Linux often have no extension: then the whole name counts.
    std::string name = FileNamePart(path);
    return name.substr(0, name.find('.'));
}

void StartScript(Runtime& runtime)
{
    try {
        MainLoop(runtime);
    } catch (RobotFailure const&) {
        throw;
    } catch (PortUnavailable const&) {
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
    } catch (PortUnavailable const&) {
        Terminate(runtime);
        throw;
    } catch (...) {
        runtime.ports.console.WriteError("velmora: unexpected error at line " + std::to_string(runtime.CurrentLine));
    }
    Terminate(runtime);
}

void Terminate(Runtime& runtime)
{
    // The script has finished: the window saves its position if asked and goes.
    CloseDialogAtEnd(runtime);
    EndOfRunCleanup(runtime);
    runtime.ScriptStore.clear();
}

void EndOfRunCleanup(Runtime& runtime)
{
    runtime.ComInitialized = false;
    for (auto& list : runtime.ScriptLists)
        list.reset();
    // Unloaded in load order, without notice.
    for (auto& extension : runtime.Extensions)
        extension.reset();
    runtime.Extensions.clear();
}

}
