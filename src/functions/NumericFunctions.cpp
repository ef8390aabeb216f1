#include "functions/NumericFunctions.h"

#include "interp/FunctionEntry.h"
#include "functions/NumberFormat.h"
#include "functions/StringFunctions.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/NumberForm.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

// 32-bit wrap-around arithmetic, as the language defines it.
std::int32_t Wrap(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// The operation on its operands as read (the second is 0 for a one-operand function);
// nothing for a division that fails.
[[gnu::always_inline]] inline std::optional<std::int64_t> CombineOperands(NumericOperation operation, std::int32_t first, std::int32_t second)
{
    switch (operation) {
    case OperationSum:
        return static_cast<std::int64_t>(first) + second;
    case OperationDifference:
        return static_cast<std::int64_t>(first) - second;
    case OperationProduct:
        return static_cast<std::int64_t>(first) * second;
    case OperationDivide:
        if (second == 0 || (first == std::numeric_limits<std::int32_t>::min() && second == -1))
            return std::nullopt;
        return first / second;
    case OperationSuccessor:
        return static_cast<std::int64_t>(first) + 1;
    default:
        return static_cast<std::int64_t>(first) - 1;
    }
}

// Further terms of a sum are added unchecked: a text adds -32767 and clears the flag.
std::int64_t AddTerm(std::int64_t sum, std::int32_t term)
{
    return Wrap(sum + term);
}

bool HasTwoOperands(NumericOperation operation)
{
    return operation <= OperationDivide;
}

void IntegerOperation(Runtime& runtime, NumericOperation operation)
{
    std::int32_t first = IntegerFunctionArgument(runtime);
    std::int32_t second = 0;
    if (runtime.SuccessFlag && HasTwoOperands(operation))
        second = IntegerFunctionArgument(runtime);
    if (!runtime.SuccessFlag) {
        FailLine(runtime, ErrorNotANumber);
        return;
    }
    std::optional<std::int64_t> result = CombineOperands(operation, first, second);
    if (!result) {
        FailLine(runtime, ErrorCalculationFailed);
        return;
    }
    if (operation == OperationSum) {
        while (MoreFunctionArguments(runtime))
            *result = AddTerm(*result, IntegerFunctionArgument(runtime));
    }
    SetIntegerResult(runtime, Wrap(*result));
}

// IntegerOperation on numbers at hand. Where the handler would fail or stop reading (a
// number that stands for a text, a division that fails, more numbers than it reads) the
// handler runs instead and reports it.
std::optional<std::int32_t> IntegerFromNumbers(int operation, std::int32_t const* numbers, std::size_t count)
{
    auto integerOperation = static_cast<NumericOperation>(operation);
    // SUCC and PRED read one number.
    if (!HasTwoOperands(integerOperation)) {
        if (count != 1 || numbers[0] == NotNumeric)
            return std::nullopt;
        return Wrap(*CombineOperands(integerOperation, numbers[0], 0));
    }
    // SUM reads two or more, the others two.
    if (count < 2 || (count > 2 && integerOperation != OperationSum))
        return std::nullopt;
    for (std::size_t index = 0; index < count; ++index) {
        if (numbers[index] == NotNumeric)
            return std::nullopt;
    }
    std::optional<std::int64_t> result = CombineOperands(integerOperation, numbers[0], numbers[1]);
    if (!result)
        return std::nullopt;
    for (std::size_t index = 2; index < count; ++index)
        *result = AddTerm(*result, numbers[index]);
    return Wrap(*result);
}

// The decimals of a FORMAT layout "width.decimals", or nothing for one that is no
// usable pattern. Missing or more than 18 decimals mean 2.
std::optional<int> DecimalsOfLayout(std::string_view layout)
{
    std::size_t point = layout.find('.');
    std::string_view width = layout.substr(0, point);
    std::string_view decimals = point == std::string_view::npos ? std::string_view {} : layout.substr(point + 1);
    auto allDigits = [](std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; };
    if (!allDigits(width) || !allDigits(decimals))
        return std::nullopt;
    if (decimals.empty())
        return 2;
    int value = 0;
    for (char digit : decimals)
        value = std::min(value * 10 + (digit - '0'), 100);
    return value > 18 ? 2 : value;
}

// The next argument as a real number; a whole number known as one is taken as it is.
std::optional<double> RealFunctionArgument(Runtime& runtime, char separator)
{
    std::string storage;
    ArgumentValue argument = FunctionArgumentValue(runtime, storage);
    if (std::optional<std::int32_t> number = argument.Number())
        return static_cast<double>(*number);
    return TextToReal(argument.Text(), separator);
}

void FloatOperation(Runtime& runtime, NumericOperation operation)
{
    char separator = runtime.options.decimalSeparator;
    auto first = RealFunctionArgument(runtime, separator);
    std::optional<double> second = 0.0;
    if (first && operation != OperationFormat)
        second = RealFunctionArgument(runtime, separator);
    runtime.SuccessFlag = first.has_value() && second.has_value();
    if (!runtime.SuccessFlag) {
        FailLine(runtime, ErrorNotANumber);
        return;
    }
    if (operation == OperationFormat) {
        auto decimals = DecimalsOfLayout(NextFunctionArgument(runtime));
        if (!decimals) {
            FailLine(runtime, ErrorCalculationFailed);
            return;
        }
        runtime.FunctionResult = FormatFixed(*first, *decimals, separator);
        return;
    }

    // Computed in extended precision, kept in double precision.
    long double x = *first;
    long double y = *second;
    long double result = 0;
    bool valid = true;
    switch (operation) {
    case OperationFloatAdd:
        result = x + y;
        break;
    case OperationFloatSubtract:
        result = x - y;
        break;
    case OperationFloatMultiply:
        result = x * y;
        break;
    case OperationFloatDivide:
        valid = y != 0;
        result = valid ? x / y : 0;
        break;
    case OperationLogarithm:
        valid = x > 0;
        result = valid ? std::log(x) : 0;
        break;
    case OperationExponential:
        result = std::exp(x);
        break;
    case OperationSquareRoot:
        valid = x >= 0;
        result = valid ? std::sqrt(x) : 0;
        break;
    case OperationSine:
        result = std::sin(x);
        break;
    case OperationCosine:
        result = std::cos(x);
        break;
    default:
        result = std::atan(x);
        break;
    }
    auto stored = static_cast<double>(result);
    if (!valid || !std::isfinite(stored)) {
        FailLine(runtime, ErrorCalculationFailed);
        return;
    }
    runtime.FunctionResult = FormatGeneral(stored, separator);
}

}

void NumericFunction(Runtime& runtime, FunctionEntry const& function)
{
    auto operation = static_cast<NumericOperation>(function.operation);
    if (operation == OperationNumeric) {
        runtime.FunctionResult = ParseNumberText(NextFunctionArgument(runtime)) ? "1" : "";
        return;
    }
    if (operation <= OperationPredecessor)
        IntegerOperation(runtime, operation);
    else
        FloatOperation(runtime, operation);
}

NumberForm const* IntegerNumberForm(int operation)
{
    static constexpr NumberForm form { IntegerFromNumbers, NumberForm::Result::Number, true };
    return operation <= OperationPredecessor ? &form : nullptr;
}

void ZeroFunction(Runtime& runtime, FunctionEntry const&)
{
    runtime.FunctionResult = IntegerFunctionArgument(runtime) == 0 ? "1" : "";
}

void HexadecimalFunction(Runtime& runtime, FunctionEntry const&)
{
    auto value = static_cast<std::uint32_t>(IntegerFunctionArgument(runtime));
    std::int32_t digits = TextToInteger(FunctionArgumentOrDefault(runtime, "4"));
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), hexDigits[value & 0xFu]);
        value >>= 4;
    } while (value != 0);
    if (digits >= 1 && digits <= 15 && text.size() < static_cast<std::size_t>(digits))
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    runtime.FunctionResult = std::move(text);
}

}
