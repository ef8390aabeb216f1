#include "functions/StringFunctions.h"

#include "functions/NumberFormat.h"
#include "interp/FunctionEntry.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/NumberForm.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

std::string Truth(bool value)
{
    return value ? "1" : "";
}

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

// -1, 0 or 1 comparing bytes as unsigned values; a leading part sorts first.
int CompareBytes(std::string_view left, std::string_view right)
{
    std::size_t common = std::min(left.size(), right.size());
    for (std::size_t index = 0; index < common; ++index) {
        auto a = static_cast<unsigned char>(left[index]);
        auto b = static_cast<unsigned char>(right[index]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

constexpr std::string_view KeyNameTable = "HOME END  UP   DOWN LEFT RIGHTPGUP PGDN INS  DEL  ";

}

namespace {

// Whole numbers of up to 15 digits, the common case in loops, are exact in a double.
std::optional<double> SmallWholeNumber(std::string_view text)
{
    std::size_t index = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    std::size_t digits = text.size() - index;
    if (digits == 0 || digits > 15)
        return std::nullopt;
    std::int64_t whole = 0;
    for (; index < text.size(); ++index) {
        unsigned digit = static_cast<unsigned char>(text[index]) - '0';
        if (digit > 9)
            return std::nullopt;
        whole = whole * 10 + digit;
    }
    auto value = static_cast<double>(whole);
    return text[0] == '-' ? -value : value;
}

}

std::optional<double> ParseNumberText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    if (auto whole = SmallWholeNumber(text))
        return whole;

    // Checked by hand: the syntax is narrower than what from_chars would take.
    auto digitsFrom = [&](std::size_t from) {
        std::size_t end = from;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        return end;
    };
    std::size_t position = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        if (text.size() == 1)
            return std::nullopt;
        negative = text[0] == '-';
        position = 1;
    }
    std::size_t mantissaEnd = digitsFrom(position);
    std::string_view mantissa = text.substr(position, mantissaEnd - position);
    position = mantissaEnd;
    std::string_view fraction;
    if (position < text.size() && text[position] == '.') {
        if (position + 1 == text.size())
            return std::nullopt;
        std::size_t fractionEnd = digitsFrom(position + 1);
        fraction = text.substr(position + 1, fractionEnd - position - 1);
        position = fractionEnd;
    }
    std::string_view exponent;
    if (position < text.size() && (text[position] == 'E' || text[position] == 'e')) {
        std::size_t start = position + 1;
        std::size_t digits = start;
        if (digits < text.size() && (text[digits] == '+' || text[digits] == '-'))
            ++digits;
        std::size_t end = digitsFrom(digits);
        if (end == digits)
            return std::nullopt;
        exponent = text.substr(start, end - start);
        position = end;
    }
    if (position != text.size())
        return std::nullopt;

    std::string normalised;
    normalised.reserve(text.size() + 4);
    if (negative)
        normalised += '-';
    normalised += mantissa.empty() ? std::string_view("0") : mantissa;
    if (!fraction.empty()) {
        normalised += '.';
        normalised += fraction;
    }
    if (!exponent.empty()) {
        normalised += 'e';
        normalised += exponent;
    }
    double value = 0;
    auto [end, error] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of a double: infinity or zero, keeping the sign, however the
        // number is written (an exponent, or its digits written out).
        double magnitude = DecimalMagnitude(mantissa, fraction, exponent) < 0 ? 0.0 : HUGE_VAL;
        value = negative ? -magnitude : magnitude;
    }
    return value;
}

void AsciiCodeFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string text = NextFunctionArgument(runtime);
    if (text.empty()) {
        FailLine(runtime, ErrorFunctionArgumentMissing);
        return;
    }
    runtime.FunctionResult = IntegerToText(static_cast<unsigned char>(text.front()));
}

void CharacterFunction(Runtime& runtime, FunctionEntry const&)
{
    std::int32_t code = IntegerFunctionArgument(runtime);
    runtime.FunctionResult = std::string(1, static_cast<char>(static_cast<std::uint32_t>(code) & 0xFFu));
}

void LengthFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string storage;
    std::size_t length = FunctionArgumentView(runtime, storage).size();
    if (length <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        SetIntegerResult(runtime, static_cast<std::int32_t>(length));
    else
        runtime.FunctionResult = IntegerToText(static_cast<std::int64_t>(length));
}

void UpperFunction(Runtime& runtime, FunctionEntry const&)
{
    runtime.FunctionResult = UpperCase(NextFunctionArgument(runtime));
}

void LowerFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string text = NextFunctionArgument(runtime);
    for (char& character : text)
        character = LowerCaseLetter(character);
    runtime.FunctionResult = std::move(text);
}

void TrimFunction(Runtime& runtime, FunctionEntry const&)
{
    runtime.FunctionResult = std::string(TrimControlCharacters(NextFunctionArgument(runtime)));
}

void PositionFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string part = UpperCase(NextFunctionArgument(runtime));
    std::string text = UpperCase(NextFunctionArgument(runtime));
    std::size_t found = part.empty() ? std::string::npos : text.find(part);
    runtime.FunctionResult = IntegerToText(found == std::string::npos ? 0 : static_cast<std::int64_t>(found) + 1);
}

void SubstringFunction(Runtime& runtime, FunctionEntry const& function)
{
    // Read where they lie: nothing a call in a later argument does changes an earlier one.
    std::string textStorage;
    std::string fromStorage;
    std::string thirdStorage;
    std::string_view text = FunctionArgumentView(runtime, textStorage);
    ArgumentValue fromValue = FunctionArgumentValue(runtime, fromStorage);
    std::optional<std::int32_t> fromNumber = fromValue.Number();
    std::int32_t from = fromNumber ? *fromNumber : TextToInteger(fromValue.Text());
    std::string_view third = FunctionArgumentView(runtime, thirdStorage);
    std::string& result = runtime.FunctionResult;
    if (from <= 0) {
        result.assign(text);
        return;
    }
    auto length = static_cast<std::int64_t>(text.size());
    if (function.operation == OperationInsert) {
        std::size_t at = static_cast<std::size_t>(std::min<std::int64_t>(from - 1, length));
        result.reserve(text.size() + third.size());
        result.assign(text.substr(0, at));
        result.append(third);
        result.append(text.substr(at));
        return;
    }
    std::int64_t to = TextToInteger(third);
    if (to == 0 || to == NotNumeric)
        to = from;
    else if (to < 0)
        to = length + to;
    to = std::min(to, length);
    bool nothing = from > length || to < from;
    auto first = static_cast<std::size_t>(from - 1);
    auto count = static_cast<std::size_t>(to - from + 1);
    if (function.operation == OperationSubstring) {
        if (nothing)
            result.clear();
        else
            result.assign(text.substr(first, count));
    } else if (nothing) {
        result.assign(text);
    } else {
        result.assign(text.substr(0, first));
        result.append(text.substr(first + count));
    }
}

namespace {

bool CompareNumbers(bool greater, std::int32_t first, std::int32_t second)
{
    return greater ? first > second : first == second;
}

// The comparison past two numbers at hand; the first argument may already have been
// taken as one.
void CompareArguments(Runtime& runtime, bool greater, std::optional<std::int32_t> firstAtHand)
{
    std::string firstStorage;
    std::string secondStorage;
    ArgumentValue firstValue = firstAtHand ? ArgumentValue(*firstAtHand, firstStorage) : FunctionArgumentValue(runtime, firstStorage);
    ArgumentValue secondValue = NumberOrFunctionArgumentValue(runtime, secondStorage);
    // Whole numbers compare exactly as the doubles they would read as.
    std::optional<std::int32_t> firstNumber = firstValue.Number();
    std::optional<std::int32_t> secondNumber = secondValue.Number();
    if (firstNumber && secondNumber) {
        runtime.FunctionResult = Truth(CompareNumbers(greater, *firstNumber, *secondNumber));
        return;
    }
    std::string_view first = firstValue.Text();
    std::string_view second = secondValue.Text();
    if (auto left = ParseNumberText(first)) {
        if (auto right = ParseNumberText(second)) {
            // Two numbers: the mode argument is not read and stays in the line.
            runtime.FunctionResult = Truth(greater ? *left > *right : *left == *right);
            return;
        }
    }
    bool exact = EqualIgnoringCase(NextFunctionArgument(runtime), "EXACT");
    int order = exact ? CompareBytes(first, second) : CompareBytes(UpperCase(first), UpperCase(second));
    runtime.FunctionResult = Truth(greater ? order > 0 : order == 0);
}

}

void CompareFunction(Runtime& runtime, FunctionEntry const& function)
{
    bool greater = function.operation == OperationGreater;
    // A counting loop's test: two numbers at hand, compared without storage or text.
    std::optional<std::int32_t> first = NumberArgumentAtHand(runtime);
    if (first) {
        if (std::optional<std::int32_t> second = NumberArgumentAtHand(runtime)) {
            // "1" or nothing: the result is empty when a call starts.
            runtime.FunctionResult.clear();
            if (CompareNumbers(greater, *first, *second))
                runtime.FunctionResult.push_back('1');
            return;
        }
    }
    CompareArguments(runtime, greater, first);
}

namespace {

// Two numbers are compared as they are; with a third argument (the mode) the handler runs,
// since it leaves that argument unread.
std::optional<std::int32_t> ComparisonFromNumbers(int operation, std::int32_t const* numbers, std::size_t count)
{
    if (count != 2)
        return std::nullopt;
    return CompareNumbers(operation == OperationGreater, numbers[0], numbers[1]) ? 1 : 0;
}

}

NumberForm const* ComparisonNumberForm()
{
    static constexpr NumberForm form { ComparisonFromNumbers, NumberForm::Result::Truth, false };
    return &form;
}

void EmptyFunction(Runtime& runtime, FunctionEntry const&)
{
    runtime.FunctionResult = Truth(NextFunctionArgument(runtime).empty());
}

void BothFunction(Runtime& runtime, FunctionEntry const&)
{
    bool first = !NextFunctionArgument(runtime).empty();
    bool second = !NextFunctionArgument(runtime).empty();
    runtime.FunctionResult = Truth(first && second);
}

void FixedCharacterFunction(Runtime& runtime, FunctionEntry const& function)
{
    // Reads its one argument so that "@CR()" disappears whole.
    NextFunctionArgument(runtime);
    runtime.FunctionResult = std::string(1, static_cast<char>(function.operation));
}

void TabFunction(Runtime& runtime, FunctionEntry const&)
{
    runtime.FunctionResult = NextFunctionArgument(runtime) + '\t';
}

void KeyWrapFunction(Runtime& runtime, FunctionEntry const& function)
{
    std::string text = NextFunctionArgument(runtime);
    runtime.FunctionResult = static_cast<char>(function.operation) + text + static_cast<char>(function.operation + 1);
}

void KeyFunction(Runtime& runtime, FunctionEntry const&)
{
    runtime.FunctionResult = " ";
    std::string name = UpperCase(NextFunctionArgument(runtime));
    int code;
    if (name.size() >= 2 && name.front() == 'F') {
        code = 227 + TextToInteger(std::string_view(name).substr(1, 2));
        if (code >= 240)
            code = 0;
    } else {
        code = 240 + KeywordPosition(KeyNameTable, name) / 5;
    }
    if (code <= 0) {
        FailLine(runtime, ErrorInvalidValue);
        return;
    }
    runtime.FunctionResult = std::string(1, static_cast<char>(code));
}

}
