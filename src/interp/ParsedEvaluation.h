#pragma once

#include "interp/ArgumentTree.h"
#include "interp/ArgumentValue.h"
#include "interp/Runtime.h"
#include "interp/VariableValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Evaluating a parsed line. Each of these gives up (false) when a call inside read fewer
// arguments than it was given: the textual reading then differs, and the caller runs the
// line the textual way instead. Nothing but the result, the error code and the success
// flag can have changed by then, and those are put back.

// An assignment line; true when it is done.
bool RunParsedAssignment(Runtime& runtime, ParsedLine const& line, std::string_view commandWord);

// Evaluates a command's first argument ahead; its NextArgument then returns it.
bool PrepareParsedArgument(Runtime& runtime, ParsedLine const& line);
std::string TakePreparedArgument(Runtime& runtime);
// What evaluating the prepared argument did takes effect now, as if it were read here.
inline void TakePrepared(Runtime& runtime)
{
    PreparedArgument& prepared = runtime.prepared;
    if (prepared.errorSet)
        runtime.ErrorCode = prepared.errorCode;
    runtime.SuccessFlag = prepared.successFlag;
    runtime.ScanPos = prepared.resumePosition;
    prepared.ready = false;
}
// The prepared argument read where it lies, valid until the next line is prepared.
inline std::string const& TakePreparedText(Runtime& runtime)
{
    TakePrepared(runtime);
    return runtime.prepared.literal ? *runtime.prepared.literal : runtime.prepared.value;
}
// Whether a condition prepared as one call's truth (truthOnly) holds.
inline bool TakePreparedTruth(Runtime& runtime)
{
    TakePrepared(runtime);
    return runtime.prepared.truth;
}
// The line a prepared fixed label leads to, or -1.
int PreparedLabelLine(Runtime const& runtime);

// NextFunctionArgument while a call from a parsed line runs.
std::string NextParsedArgument(Runtime& runtime);
// The same without a copy where the argument is one literal or one variable, with the
// number either was written as; otherwise it is evaluated into storage.
ArgumentValue NextParsedArgumentValue(Runtime& runtime, std::string& storage);
// The next argument's number when it is one literal or one variable known as a number,
// and then that argument is read; otherwise nothing, and nothing is read. Inline: every
// number a counting loop reads comes this way.
// The number an argument is when it is one literal or one variable known as a number.
inline std::optional<std::int32_t> NumberAtHand(ArgumentTree const& argument)
{
    if (argument.numberVariable)
        return argument.numberVariable->Number();
    return argument.literalNumber;
}
inline std::optional<std::int32_t> TakeParsedNumber(Runtime& runtime)
{
    ParsedCallFrame& frame = *runtime.parsedCall;
    if (frame.next >= frame.count)
        return std::nullopt;
    std::optional<std::int32_t> number = NumberAtHand(frame.arguments[frame.next]);
    if (number)
        ++frame.next;
    return number;
}
bool MoreParsedArguments(Runtime const& runtime);

}
