#include "interp/ControlFlow.h"

#include "interp/ErrorCodes.h"
#include "interp/ParsedEvaluation.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"

#include <optional>
#include <string_view>

namespace velmora {

namespace {

constexpr std::int32_t HighestExitCode = 255;

// A whole number 0-255, blanks around it allowed; nothing for any other text.
std::optional<std::int32_t> ExitCodeFromText(std::string_view text)
{
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, last - first + 1);
    std::int32_t value = 0;
    for (char character : text) {
        if (character < '0' || character > '9')
            return std::nullopt;
        value = value * 10 + (character - '0');
        if (value > HighestExitCode)
            return std::nullopt;
    }
    return value;
}

bool ConditionHolds(Runtime& runtime)
{
    if (runtime.prepared.ready)
        return runtime.prepared.truthOnly ? TakePreparedTruth(runtime) : ConditionTextHolds(TakePreparedText(runtime));
    return ConditionTextHolds(NextArgument(runtime));
}

// Moves to the line that ends the skipped branch, or reports the block as unclosed.
void SkipBlock(Runtime& runtime, bool countElse)
{
    int target = runtime.analysis.SkipTarget(runtime.CurrentLine, countElse);
    if (target < 0)
        FailLine(runtime, ErrorBlockWithoutEnd);
    else
        runtime.CurrentLine = target;
}

}

void JumpToLabel(Runtime& runtime, std::string_view name)
{
    if (runtime.ErrorCode != ErrorNone)
        return;
    int target = runtime.analysis.FindLabel(name);
    if (target < 0)
        FailLine(runtime, ErrorLabelNotFound, std::string(NoSuchLabelDetail) + std::string(name));
    else
        runtime.CurrentLine = target;
}

namespace {

// The label a jump names; a fixed one was found when the line was parsed, and reading it
// again could neither fail nor lead elsewhere.
void JumpToArgumentLabel(Runtime& runtime)
{
    int knownLine = PreparedLabelLine(runtime);
    if (knownLine >= 0 && runtime.ErrorCode == ErrorNone)
        runtime.CurrentLine = knownLine;
    else
        JumpToLabel(runtime, RequiredArgument(runtime));
}

}

void GotoCommand(Runtime& runtime, CommandEntry const&)
{
    JumpToArgumentLabel(runtime);
}

void GosubCommand(Runtime& runtime, CommandEntry const&)
{
    if (runtime.GosubDepth == MaximumNesting) {
        FailLine(runtime, ErrorNestingTooDeep);
        return;
    }
    runtime.ReturnStack[static_cast<std::size_t>(runtime.GosubDepth++)] = { runtime.CurrentLine, runtime.RepeatDepth };
    if (runtime.ErrorCode != ErrorNone)
        return;
    JumpToArgumentLabel(runtime);
}

void ExitCommand(Runtime& runtime, CommandEntry const&)
{
    if (runtime.GosubDepth == 0) {
        runtime.ScriptFinished = true;
        return;
    }
    ReturnEntry const& entry = runtime.ReturnStack[static_cast<std::size_t>(--runtime.GosubDepth)];
    runtime.CurrentLine = entry.returnLine;
    runtime.RepeatDepth = entry.savedRepeatDepth;
}

void StopCommand(Runtime& runtime, CommandEntry const&)
{
    runtime.ScriptFinished = true;
    // Our extension: STOP N with a whole number 0-255 becomes the exit code. The language
    // ignores STOP's arguments, so any other text, and a failure while expanding it, still
    // just stops.
    std::string argument = NextArgument(runtime);
    runtime.ErrorCode = ErrorNone;
    if (auto code = ExitCodeFromText(argument))
        runtime.stopExitCode = *code;
}

// A condition whose function failed decides nothing: the run stops (or the trap takes
// it) at the line of that condition, not at the line a skip or a loop would reach.
void IfCommand(Runtime& runtime, CommandEntry const&)
{
    bool holds = ConditionHolds(runtime);
    if (!holds && runtime.ErrorCode == ErrorNone)
        SkipBlock(runtime, true);
}

void ElseCommand(Runtime& runtime, CommandEntry const&)
{
    SkipBlock(runtime, false);
}

void RepeatCommand(Runtime& runtime, CommandEntry const&)
{
    if (runtime.RepeatDepth == MaximumNesting) {
        FailLine(runtime, ErrorNestingTooDeep);
        return;
    }
    runtime.RepeatStack[static_cast<std::size_t>(runtime.RepeatDepth++)] = runtime.CurrentLine;
}

void UntilCommand(Runtime& runtime, CommandEntry const&)
{
    if (runtime.RepeatDepth == 0) {
        FailLine(runtime, ErrorUntilWithoutRepeat);
        return;
    }
    bool holds = ConditionHolds(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    if (holds)
        --runtime.RepeatDepth;
    else
        runtime.CurrentLine = runtime.RepeatStack[static_cast<std::size_t>(runtime.RepeatDepth - 1)];
}

}
