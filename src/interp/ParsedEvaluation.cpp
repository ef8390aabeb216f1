#include "interp/ParsedEvaluation.h"

#include "interp/CallResultScope.h"
#include "interp/FunctionEntry.h"
#include "interp/NumberForm.h"
#include "interp/Runtime.h"
#include "interp/Text.h"
#include "interp/Variables.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

// Makes a call's frame the one its function reads from, for as long as it runs.
class CallFrameScope {
public:
    CallFrameScope(Runtime& runtime, ParsedCallFrame& frame)
        : m_runtime(runtime)
        , m_outer(std::exchange(runtime.parsedCall, &frame))
    {
    }
    ~CallFrameScope() { m_runtime.parsedCall = m_outer; }
    CallFrameScope(CallFrameScope const&) = delete;
    CallFrameScope& operator=(CallFrameScope const&) = delete;

private:
    Runtime& m_runtime;
    ParsedCallFrame* m_outer;
};

bool AppendPieces(Runtime& runtime, ArgumentPiece const* piece, ArgumentPiece const* end, std::string& out);

std::string const& VariableText(Runtime const& runtime, ArgumentPiece const& piece)
{
    return piece.slot ? piece.slot->Text() : *VariableForName(runtime, piece.variable);
}

// Runs a call; take reads its result from the scope before the scope ends. True when the
// call read exactly the arguments it was given.
template <class TakeResult>
bool RunCall(Runtime& runtime, ArgumentPiece const& call, TakeResult&& take)
{
    CallResultScope result(runtime);
    ParsedCallFrame frame { call.arguments.data(), call.arguments.size(), 0, false };
    bool called = true;
    {
        CallFrameScope scope(runtime, frame);
        // The row found at parse time: no lookup and no dispatch through the library.
        if (call.entry)
            call.entry->handler(runtime, *call.entry);
        else
            called = runtime.functions.Call(runtime, call.function);
    }
    take(result);
    return called && !frame.diverged && frame.next >= frame.count;
}

// More arguments than this always run the function.
constexpr std::size_t MostNumberFormArguments = 8;

// The result of a call by its function's number form, where it has one and every argument
// is a number at hand; the success flag is set as the function would set it.
inline std::optional<std::int32_t> NumberFormResult(Runtime& runtime, ArgumentPiece const& call)
{
    NumberForm const* form = call.numberForm;
    std::size_t count = call.arguments.size();
    if (!form || count > MostNumberFormArguments)
        return std::nullopt;
    std::array<std::int32_t, MostNumberFormArguments> numbers;
    for (std::size_t index = 0; index < count; ++index) {
        std::optional<std::int32_t> number = NumberAtHand(call.arguments[index]);
        if (!number)
            return std::nullopt;
        numbers[index] = *number;
    }
    std::optional<std::int32_t> result = form->compute(call.entry->operation, numbers.data(), count);
    if (result && form->setsSuccessFlag)
        runtime.SuccessFlag = true;
    return result;
}

// Runs a call and appends its result to out; with number given, a value that is the call
// alone takes the number the function gave instead, and out stays empty.
bool AppendCall(Runtime& runtime, ArgumentPiece const& call, std::string& out, std::optional<std::int32_t>* number = nullptr)
{
    if (std::optional<std::int32_t> result = NumberFormResult(runtime, call)) {
        if (call.numberForm->result == NumberForm::Result::Truth) {
            if (*result != 0)
                out += '1';
        } else if (number && out.empty()) {
            *number = result;
        } else {
            out += IntegerToText(*result);
        }
        return true;
    }
    return RunCall(runtime, call, [&](CallResultScope& result) {
        if (number && out.empty()) {
            *number = result.TakeNumber();
            if (*number)
                return;
        }
        // A value that starts with the call takes its result as it is.
        if (out.empty())
            out.swap(result.Text());
        else
            out += result.Text();
    });
}

// Runs a call and keeps only whether its result, read as a condition, holds. (A call
// with a number form whose numbers are at hand is taken before.)
bool CallHolds(Runtime& runtime, ArgumentPiece const& call, bool& holds)
{
    return RunCall(runtime, call, [&](CallResultScope& result) {
        // A number's digits are never empty.
        holds = result.TakeNumber() || ConditionTextHolds(runtime.FunctionResult);
    });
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
            out += VariableText(runtime, *piece);
            break;
        case ArgumentPiece::Kind::Call:
            same = AppendCall(runtime, *piece, out) && same;
            break;
        }
    }
    return same;
}

// A value from pieces: its text in out, or, when it is one piece known as a whole number
// and number is given, that number with out left empty.
bool EvaluateValue(Runtime& runtime, ArgumentPiece const* piece, ArgumentPiece const* end, std::string& out, std::optional<std::int32_t>* number)
{
    if (number && end - piece == 1) {
        switch (piece->kind) {
        case ArgumentPiece::Kind::Text:
            *number = piece->number;
            break;
        case ArgumentPiece::Kind::Variable:
            *number = piece->slot ? piece->slot->Number() : std::nullopt;
            break;
        case ArgumentPiece::Kind::Call:
            return AppendCall(runtime, *piece, out, number);
        }
        if (*number)
            return true;
    }
    return AppendPieces(runtime, piece, end, out);
}

// Evaluates pieces from first on, or puts the error code and the success flag back.
bool EvaluateOrRestore(Runtime& runtime, ParsedLine const& line, std::size_t first, std::string& value, std::optional<std::int32_t>* number = nullptr)
{
    std::int32_t errorBefore = runtime.ErrorCode;
    bool successBefore = runtime.SuccessFlag;
    auto const& pieces = line.argument.pieces;
    if (EvaluateValue(runtime, pieces.data() + first, pieces.data() + pieces.size(), value, number))
        return true;
    runtime.ErrorCode = errorBefore;
    runtime.SuccessFlag = successBefore;
    return false;
}

}

namespace {

// An assignment's value evaluated from its pieces, the general way.
[[gnu::noinline]] bool EvaluateAssignment(Runtime& runtime, ParsedLine const& line, std::string_view commandWord)
{
    std::string value;
    if (line.appendsToTarget) {
        // "%S = %S...": the old text stays where it is and grows by the rest.
        if (!EvaluateOrRestore(runtime, line, 1, value))
            return false;
        AssignableVariable(runtime, line.argument.pieces.front().variable)->Append(value);
        return true;
    }
    VariableValue* target = line.target;
    std::optional<std::int32_t> number;
    if (!EvaluateOrRestore(runtime, line, 0, value, target ? &number : nullptr))
        return false;
    if (target && number)
        target->AssignNumber(*number);
    else if (target)
        target->Assign(std::move(value));
    else
        AssignTarget(runtime, commandWord, value);
    return true;
}

// The prepared argument of a line evaluated as it should: the error code and the success
// flag as the evaluation left them are kept for the command and put back meanwhile.
void KeepPrepared(Runtime& runtime, ParsedLine const& line, std::int32_t errorBefore, bool successBefore)
{
    PreparedArgument& prepared = runtime.prepared;
    prepared.ready = true;
    prepared.truthOnly = line.truthOfCall;
    prepared.literal = nullptr;
    prepared.resumePosition = line.resumePosition;
    prepared.labelLine = line.labelLine;
    prepared.errorSet = runtime.ErrorCode != errorBefore;
    prepared.errorCode = runtime.ErrorCode;
    prepared.successFlag = runtime.SuccessFlag;
    runtime.ErrorCode = errorBefore;
    runtime.SuccessFlag = successBefore;
}

[[gnu::noinline]] bool PrepareEvaluatedArgument(Runtime& runtime, ParsedLine const& line)
{
    std::int32_t errorBefore = runtime.ErrorCode;
    bool successBefore = runtime.SuccessFlag;
    PreparedArgument& prepared = runtime.prepared;
    auto const& pieces = line.argument.pieces;
    bool same;
    if (line.truthOfCall) {
        same = CallHolds(runtime, pieces.front(), prepared.truth);
    } else if (pieces.size() == 1 && pieces.front().kind == ArgumentPiece::Kind::Text) {
        // "GOSUB NAME": nothing to evaluate or copy.
        KeepPrepared(runtime, line, errorBefore, successBefore);
        prepared.literal = &pieces.front().text;
        return true;
    } else {
        prepared.value.clear();
        same = AppendPieces(runtime, pieces.data(), pieces.data() + pieces.size(), prepared.value);
    }
    if (!same) {
        runtime.ErrorCode = errorBefore;
        runtime.SuccessFlag = successBefore;
        return false;
    }
    KeepPrepared(runtime, line, errorBefore, successBefore);
    return true;
}

}

bool RunParsedAssignment(Runtime& runtime, ParsedLine const& line, std::string_view commandWord)
{
    if (line.appendedLiteral) {
        line.target->Append(*line.appendedLiteral);
        return true;
    }
    // "%A = @SUCC(%A)": a call computed from numbers alone is stored as it comes.
    if (VariableValue* target = line.target; target && line.valueIsOneCall) {
        ArgumentPiece const& call = line.argument.pieces.front();
        if (std::optional<std::int32_t> result = NumberFormResult(runtime, call)) {
            if (call.numberForm->result == NumberForm::Result::Number)
                target->AssignNumber(*result);
            else
                target->Assign(*result != 0 ? "1" : "");
            return true;
        }
    }
    return EvaluateAssignment(runtime, line, commandWord);
}

bool PrepareParsedArgument(Runtime& runtime, ParsedLine const& line)
{
    // "UNTIL @EQUAL(%A,10)": a condition computed from numbers alone sets no error code.
    if (line.truthOfCall) {
        ArgumentPiece const& call = line.argument.pieces.front();
        std::int32_t errorBefore = runtime.ErrorCode;
        bool successBefore = runtime.SuccessFlag;
        if (std::optional<std::int32_t> result = NumberFormResult(runtime, call)) {
            // A number's digits are never empty.
            runtime.prepared.truth = call.numberForm->result == NumberForm::Result::Number || *result != 0;
            KeepPrepared(runtime, line, errorBefore, successBefore);
            return true;
        }
    }
    return PrepareEvaluatedArgument(runtime, line);
}

std::string TakePreparedArgument(Runtime& runtime)
{
    return TakePreparedText(runtime);
}

int PreparedLabelLine(Runtime const& runtime)
{
    return runtime.prepared.ready ? runtime.prepared.labelLine : -1;
}

std::string NextParsedArgument(Runtime& runtime)
{
    std::string value;
    std::string_view view = NextParsedArgumentValue(runtime, value).Text();
    if (view.data() != value.data())
        value.assign(view);
    return value;
}

ArgumentValue NextParsedArgumentValue(Runtime& runtime, std::string& storage)
{
    ParsedCallFrame& frame = *runtime.parsedCall;
    if (frame.next >= frame.count)
        return {};
    auto const& pieces = frame.arguments[frame.next++].pieces;
    // One literal or one variable is read where it lies.
    if (pieces.size() == 1) {
        ArgumentPiece const& piece = pieces.front();
        if (piece.kind == ArgumentPiece::Kind::Text)
            return { piece.text, piece.number };
        if (piece.kind == ArgumentPiece::Kind::Variable)
            return piece.slot ? ArgumentValue(*piece.slot) : ArgumentValue(VariableText(runtime, piece), std::nullopt);
        // One call: a number it gives stays a number.
        storage.clear();
        std::optional<std::int32_t> number;
        if (!AppendCall(runtime, piece, storage, &number))
            frame.diverged = true;
        if (number)
            return { *number, storage };
        return { storage, std::nullopt };
    }
    storage.clear();
    if (!AppendPieces(runtime, pieces.data(), pieces.data() + pieces.size(), storage))
        frame.diverged = true;
    return { storage, std::nullopt };
}

bool MoreParsedArguments(Runtime const& runtime)
{
    return runtime.parsedCall->next < runtime.parsedCall->count;
}

}
