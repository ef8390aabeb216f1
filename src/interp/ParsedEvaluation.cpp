#include "interp/ParsedEvaluation.h"

#include "interp/NestingLevel.h"
#include "interp/Runtime.h"
#include "interp/Variables.h"

#include <utility>

namespace velmora {

namespace {

// Makes a call's frame the one its function reads from, for as long as it runs.
class CallFrameScope {
public:
    CallFrameScope(Runtime& runtime, ParsedCallFrame& frame)
        : m_runtime(runtime)
        , m_outer(std::exchange(runtime.ParsedCall, &frame))
    {
    }
    ~CallFrameScope() { m_runtime.ParsedCall = m_outer; }
    CallFrameScope(CallFrameScope const&) = delete;
    CallFrameScope& operator=(CallFrameScope const&) = delete;

private:
    Runtime& m_runtime;
    ParsedCallFrame* m_outer;
};

bool AppendPieces(Runtime& runtime, ArgumentPiece const* piece, ArgumentPiece const* end, std::string& out);

bool AppendCall(Runtime& runtime, ArgumentPiece const& call, std::string& out)
{
    NestingLevel level(runtime.FunctionDepth);
    std::string outerResult = std::move(runtime.FunctionResult);
    runtime.FunctionResult.clear();
    ParsedCallFrame frame { call.arguments.data(), call.arguments.size(), 0, false };
    bool called = false;
    {
        CallFrameScope scope(runtime, frame);
        called = runtime.functions.Call(runtime, call.function);
    }
    out += runtime.FunctionResult;
    runtime.FunctionResult = std::move(outerResult);
    return called && !frame.diverged && frame.next >= frame.count;
}

bool AppendPieces(Runtime& runtime, ArgumentPiece const* piece, ArgumentPiece const* end, std::string& out)
{
    bool same = true;
    for (; piece != end; ++piece) {
        switch (piece->kind) {
        case ArgumentPiece::Kind::Text:
            out += piece->text;
            break;
        case ArgumentPiece::Kind::Variable:
            out += *VariableForName(runtime, piece->variable);
            break;
        case ArgumentPiece::Kind::Call:
            same = AppendCall(runtime, *piece, out) && same;
            break;
        }
    }
    return same;
}

// Evaluates pieces from first on, or puts the error code and the success flag back.
bool EvaluateOrRestore(Runtime& runtime, ParsedLine const& line, std::size_t first, std::string& value)
{
    std::int32_t errorBefore = runtime.ErrorCode;
    bool successBefore = runtime.SuccessFlag;
    auto const& pieces = line.argument.pieces;
    if (AppendPieces(runtime, pieces.data() + first, pieces.data() + pieces.size(), value))
        return true;
    runtime.ErrorCode = errorBefore;
    runtime.SuccessFlag = successBefore;
    return false;
}

}

bool RunParsedAssignment(Runtime& runtime, ParsedLine const& line, std::string_view commandWord)
{
    std::string value;
    if (line.appendsToTarget) {
        // "%S = %S...": the old text stays where it is and grows by the rest.
        if (!EvaluateOrRestore(runtime, line, 1, value))
            return false;
        AssignableVariable(runtime, line.argument.pieces.front().variable)->append(value);
        return true;
    }
    if (!EvaluateOrRestore(runtime, line, 0, value))
        return false;
    AssignTarget(runtime, commandWord, value);
    return true;
}

bool PrepareParsedArgument(Runtime& runtime, ParsedLine const& line)
{
    std::int32_t errorBefore = runtime.ErrorCode;
    bool successBefore = runtime.SuccessFlag;
    PreparedArgument prepared;
    if (!EvaluateOrRestore(runtime, line, 0, prepared.value))
        return false;
    prepared.resumePosition = line.resumePosition;
    prepared.errorSet = runtime.ErrorCode != errorBefore;
    prepared.errorCode = runtime.ErrorCode;
    prepared.successFlag = runtime.SuccessFlag;
    runtime.ErrorCode = errorBefore;
    runtime.SuccessFlag = successBefore;
    runtime.Prepared = std::move(prepared);
    return true;
}

std::string TakePreparedArgument(Runtime& runtime)
{
    PreparedArgument prepared = std::move(*runtime.Prepared);
    runtime.Prepared.reset();
    if (prepared.errorSet)
        runtime.ErrorCode = prepared.errorCode;
    runtime.SuccessFlag = prepared.successFlag;
    runtime.ScanPos = prepared.resumePosition;
    return std::move(prepared.value);
}

std::string NextParsedArgument(Runtime& runtime)
{
    ParsedCallFrame& frame = *runtime.ParsedCall;
    if (frame.next >= frame.count)
        return {};
    ArgumentTree const& argument = frame.arguments[frame.next++];
    std::string value;
    auto const& pieces = argument.pieces;
    if (!AppendPieces(runtime, pieces.data(), pieces.data() + pieces.size(), value))
        frame.diverged = true;
    return value;
}

bool MoreParsedArguments(Runtime const& runtime)
{
    return runtime.ParsedCall->next < runtime.ParsedCall->count;
}

}
