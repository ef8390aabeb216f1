#include "functions/NumericFunctions.h"

#include "interp/FunctionEntry.h"
#include "functions/NumberFormat.h"
#include "functions/StringFunctions.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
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

void IntegerOperation(Runtime& runtime, NumericOperation operation)
{
    std::int32_t first = IntegerFunctionArgument(runtime);
    bool twoOperands = operation <= OperationDivide;
    std::int32_t second = 0;
    if (runtime.SuccessFlag && twoOperands)
        second = IntegerFunctionArgument(runtime);
    if (!runtime.SuccessFlag) {
        FailLine(runtime, ErrorNotANumber);
        return;
    }
    std::int64_t result = 0;
    switch (operation) {
    case OperationSum:
        result = static_cast<std::int64_t>(first) + second;
        // Further terms are added unchecked: a text adds -32767 and clears the flag.
        while (MoreFunctionArguments(runtime))
            result = Wrap(result + IntegerFunctionArgument(runtime));
        break;
    case OperationDifference:
        result = static_cast<std::int64_t>(first) - second;
        break;
    case OperationProduct:
        result = static_cast<std::int64_t>(first) * second;
        break;
    case OperationDivide:
        if (second == 0 || (first == std::numeric_limits<std::int32_t>::min() && second == -1)) {
            FailLine(runtime, ErrorCalculationFailed);
            return;
        }
        result = first / second;
        break;
    case OperationSuccessor:
        result = static_cast<std::int64_t>(first) + 1;
        break;
    default:
        result = static_cast<std::int64_t>(first) - 1;
        break;
    }
    SetIntegerResult(runtime, Wrap(result));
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
