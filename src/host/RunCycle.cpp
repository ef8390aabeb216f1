#include "host/RunCycle.h"

#include "boxes/MessageBox.h"
#include "dialogs/Dialog.h"
#include "host/ScriptLoader.h"
#include "interp/ErrorCodes.h"
#include "interp/ExtensionLibrary.h"
#include "interp/FixedTexts.h"
#include "interp/MainLoop.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/UnexpectedError.h"
#include "lists/ListState.h"
#include "lists/ScriptList.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/PortUnavailable.h"
#include "platform/Ports.h"
#include "platform/TextEncoding.h"
#include "robot/BoxAutomation.h"
#include "robot/Robot.h"
#include "settings/IniState.h"

#include <exception>

namespace velmora {

namespace {

std::string FileNamePart(std::string const& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One line on standard error that a person (or an editor) can act on:
// SCRIPT:LINE: what: the line's text. lineIndex counts from 0.
void WriteDiagnostic(Runtime& runtime, std::int32_t lineIndex, std::string const& what)
{
    std::string script = runtime.ScriptExePath.empty() ? std::string(RuntimeName) : runtime.ScriptExePath;
    std::string lineText;
    if (lineIndex >= 0 && static_cast<std::size_t>(lineIndex) < runtime.ScriptStore.size())
        lineText = runtime.ScriptStore[static_cast<std::size_t>(lineIndex)];
    runtime.ports.console.WriteError(BytesToUtf8(script) + ":" + std::to_string(lineIndex + 1) + ": " + what + ": " + BytesToUtf8(lineText));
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
        if (request.askUnlessExecutable && !runtime.ports.fileSystem.IsExecutable(request.scriptPath)) {
            std::string question = std::string(RunThisScriptQuestion) + "\r\r" + runtime.ports.fileSystem.AbsolutePath(request.scriptPath)
                + "\r\r" + std::string(RunThisScriptHint);
            if (ShowMessageBox(runtime, std::string(ApplicationTitle), question, StyleRunQuestion) != AnswerYes) {
                runtime.automation.CheckAllStepsUsed();
                return ExitCodeNormal;
            }
        }
        LoadedScript loaded = LoadScript(runtime, request);
        if (!loaded.failure.empty()) {
            runtime.ports.console.WriteError(std::string(RuntimeName) + ": " + loaded.failure);
            // Typed at a terminal, the line above says it all; a box is for a script
            // double-clicked or a packed program, where nobody sees standard error.
            if (request.standAlone && runtime.ports.console.StartedFromTerminal())
                return ExitCodeUsage;
        }
        runtime.SetScript(std::move(loaded.lines));
        // Program parameter 1 is the script under the runtime's own name, and the
        // script's first parameter in a packed program.
        std::string programParameter1 = request.standAlone ? request.scriptPath
            : request.parameters.empty()                   ? std::string {}
                                                           : request.parameters.front();
        ResetInterpreter(runtime, request.parameters, programParameter1);
        int exitCode = StartScript(runtime);
        runtime.automation.CheckAllStepsUsed();
        // The warning that stood in for the script has been shown; the shell learns why.
        return loaded.failure.empty() ? exitCode : ExitCodeUsage;
    } catch (RobotFailure const& failure) {
        runtime.ports.console.WriteError(std::string(RuntimeName) + ": " + failure.message);
        Terminate(runtime);
        return ExitCodeRobotFailure;
    } catch (PortUnavailable const& failure) {
        runtime.ports.console.WriteError(std::string(RuntimeName) + ": " + failure.message);
        Terminate(runtime);
        return ExitCodeNoDisplay;
    }
}

void ResetInterpreter(Runtime& runtime, std::vector<std::string> const& parameters, std::string const& programParameter1)
{
    for (VariableValue& variable : runtime.VariableTable)
        variable.Clear();
    runtime.extensions.clear();
    runtime.DropState(SubsystemSlot::Shortcuts);
    runtime.DropState(SubsystemSlot::Sound);
    for (std::size_t index = 0; index < 9 && index < parameters.size(); ++index)
        runtime.VariableTable[index].Assign(parameters[index]);
    runtime.SuccessFlag = true;
    runtime.CurrentLine = 0;
    runtime.RepeatDepth = 0;
    runtime.GosubDepth = 0;
    runtime.PendingEvent.clear();
    runtime.ErrorTrapLabel.clear();
    runtime.stopExitCode = ExitCodeNormal;
    runtime.AppTitle = std::string(ApplicationTitle);
    // The decimal separator is the process's, read from the locale once.
    char decimalSeparator = runtime.options.decimalSeparator;
    runtime.options = InterpreterOptions {};
    runtime.options.decimalSeparator = decimalSeparator;
    IniStateOf(runtime).fileName = ResolveFileName(runtime, std::string(DefaultIniFileName));
    // A script's name needs no extension on Linux; any other parameter keeps the rule
    // that a word without "." adds nothing.
    std::string sectionName = runtime.StandAloneMode ? ProgramKeyName(programParameter1) : NameBeforeFirstDot(programParameter1);
    IniStateOf(runtime).sectionPrefix = std::string(IniSectionPrefixStart) + sectionName;
    IniStateOf(runtime).defaultInUse = true;
}

std::string ProgramKeyName(std::string const& path)
{
    // Programs and scripts on Linux often have no extension: then the whole name counts.
    std::string name = FileNamePart(path);
    return name.substr(0, name.find('.'));
}

int StartScript(Runtime& runtime)
{
    try {
        MainLoop(runtime);
    } catch (RobotFailure const&) {
        throw;
    } catch (PortUnavailable const&) {
        throw;
    } catch (std::exception const& exception) {
        // An UnexpectedError, or one of the library's own failures (memory, ...).
        AppException(runtime, exception.what());
        return ExitCodeScriptError;
    } catch (...) {
        AppException(runtime, {});
        return ExitCodeScriptError;
    }
    int exitCode = runtime.stopExitCode;
    if (runtime.ErrorCode > 0) {
        // The loop has moved past the failing line.
        std::int32_t failingLine = runtime.CurrentLine - 1;
        std::string what = "error " + std::to_string(runtime.ErrorCode) + ": " + std::string(MeaningOfError(runtime.ErrorCode));
        if (!runtime.failureReason.empty())
            what += " (" + BytesToUtf8(runtime.failureReason) + ")";
        WriteDiagnostic(runtime, failingLine, what);
        ShowMessageBox(runtime, runtime.AppTitle, FormatReport(RunTimeErrorReport, { runtime.ErrorCode, runtime.CurrentLine }), StyleWarning);
        exitCode = ExitCodeScriptError;
    }
    Terminate(runtime);
    return exitCode;
}

void AppException(Runtime& runtime, std::string_view what)
{
    runtime.ScriptFinished = true;
    WriteDiagnostic(runtime, runtime.CurrentLine, "unexpected error: " + (what.empty() ? std::string(UnexpectedErrorMeaning) : std::string(what)));
    try {
        ShowMessageBox(runtime, runtime.AppTitle, FormatReport(UnexpectedErrorReport, { runtime.CurrentLine }), StyleWarning);
    } catch (RobotFailure const&) {
        Terminate(runtime);
        throw;
    } catch (PortUnavailable const&) {
        Terminate(runtime);
        throw;
    } catch (...) {
        runtime.ports.console.WriteError(std::string(RuntimeName) + ": the unexpected-error report could not be shown");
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
    runtime.DropState(SubsystemSlot::Shortcuts);
    // Sounds still playing stop, and the multimedia devices close.
    runtime.DropState(SubsystemSlot::Sound);
    for (auto& list : ScriptListsOf(runtime))
        list.reset();
    // Unloaded in load order, without notice.
    for (auto& extension : runtime.extensions)
        extension.reset();
    runtime.extensions.clear();
}

}
