#include "interp/MainLoop.h"

#include "interp/Commands.h"
#include "interp/ControlFlow.h"
#include "interp/ErrorCodes.h"
#include "interp/ParsedEvaluation.h"
#include "interp/LineTrace.h"
#include "interp/Runtime.h"
#include "interp/Text.h"
#include "interp/Variables.h"
#include "interp/WaitLoop.h"
#include "interp/ExtensionLibrary.h"

namespace velmora {

namespace {

void RunUnrecognisedWord(Runtime& runtime, std::string const& commandWord)
{
    FailLine(runtime, ErrorUnknownCommand);
    for (auto& extension : runtime.extensions) {
        if (EqualIgnoringCase(extension->Name(), commandWord)) {
            runtime.ErrorCode = ErrorNone;
            extension->RunCommand(runtime);
            return;
        }
    }
}

ParsedLine const* ParsedLineFor(Runtime& runtime)
{
    return runtime.parsedLinesEnabled ? runtime.parsedLines.For(runtime, runtime.CurrentLine) : nullptr;
}

void TakeErrorTrap(Runtime& runtime)
{
    runtime.TrappedErrorCode = runtime.ErrorCode;
    runtime.ErrorCode = ErrorNone;
    runtime.TrappedErrorLine = runtime.CurrentLine;
    std::string reason = std::move(runtime.failureReason);
    JumpToLabel(runtime, runtime.ErrorTrapLabel);
    // A trap label that is missing ends the run with the error it was meant to take.
    if (runtime.ErrorCode != ErrorNone) {
        runtime.ErrorCode = runtime.TrappedErrorCode;
        runtime.failureReason = std::move(reason);
    }
}

}

void MainLoop(Runtime& runtime)
{
    runtime.ErrorCode = ErrorNone;
    runtime.ScriptFinished = false;
    // Nothing prepared by a run that a failure cut short is read by this one.
    runtime.prepared.ready = false;
    int lineCount = static_cast<int>(runtime.ScriptStore.size());
    // An empty script has no line to run.
    if (runtime.CurrentLine >= lineCount)
        return;
    LineTrace* trace = runtime.trace.get();
    do {
        DispatchEventsBeforeLine(runtime);
        int line = runtime.CurrentLine;
        runtime.failureReason.clear();
        LineShape const& shape = runtime.analysis.Shape(line);
        if (trace) [[unlikely]]
            trace->Before(runtime, line);
        switch (shape.kind) {
        case LineKind::Inert:
            break;
        case LineKind::Assignment:
            if (ParsedLine const* parsed = ParsedLineFor(runtime); parsed && RunParsedAssignment(runtime, *parsed, shape.commandWord))
                break;
            runtime.LineText = runtime.ScriptStore[static_cast<std::size_t>(runtime.CurrentLine)];
            runtime.ScanPos = shape.scanPosition;
            AssignmentLine(runtime, shape.commandWord);
            break;
        case LineKind::Command: {
            // A parsed command reads its first argument alone: prepared, the line is not
            // copied. A trace compares the line after the command, so it keeps the copy.
            ParsedLine const* parsed = ParsedLineFor(runtime);
            if (!parsed || !PrepareParsedArgument(runtime, *parsed) || trace) {
                runtime.LineText = runtime.ScriptStore[static_cast<std::size_t>(runtime.CurrentLine)];
                runtime.ScanPos = shape.scanPosition;
            }
            shape.command->handler(runtime, *shape.command);
            runtime.prepared.ready = false;
            break;
        }
        case LineKind::Unrecognised:
            runtime.LineText = runtime.ScriptStore[static_cast<std::size_t>(runtime.CurrentLine)];
            runtime.ScanPos = shape.scanPosition;
            RunUnrecognisedWord(runtime, shape.commandWord);
            break;
        }
        if (trace) [[unlikely]]
            trace->After(runtime, line, shape.kind != LineKind::Inert);
        if (runtime.ErrorCode > 0 && !runtime.ErrorTrapLabel.empty())
            TakeErrorTrap(runtime);
        ++runtime.CurrentLine;
        if (!runtime.ScriptFinished && (runtime.CurrentLine >= lineCount || runtime.ErrorCode > 0))
            runtime.ScriptFinished = true;
    } while (!runtime.ScriptFinished);
}

}
