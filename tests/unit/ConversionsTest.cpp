#include "interp/Conversions.h"
#include "interp/VariableValue.h"
#include "functions/StringFunctions.h"

#include <limits>
#include <optional>

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct IntegerCase {
    char const* text;
    std::int32_t value;
};

TEST(TextToInteger, ConvertsDecimalAndHexadecimalTexts)
{
    IntegerCase const cases[] = {
        { "", 0 },
        { " 12", 12 },
        { "12 ", NotNumeric },
        { "+7", 7 },
        { "-7", -7 },
        { "$1F", 31 },
        { "$1f", 31 },
        { "-$1F", NotNumeric },
        { "+$1F", NotNumeric },
        { "$FFFFFFFF", -1 },
        { "$80000000", -2147483647 - 1 },
        { "$100000000", NotNumeric },
        { "$", NotNumeric },
        { "-", NotNumeric },
        { "   ", NotNumeric },
        { "2147483647", 2147483647 },
        { "2147483648", NotNumeric },
        { "-2147483648", -2147483647 - 1 },
        { "-2147483649", NotNumeric },
        { "99999999999999999999", NotNumeric },
        { "1.5", NotNumeric },
        { "0012", 12 },
        { "-32767", NotNumeric },
        { "1 2", NotNumeric },
        { "\t5", NotNumeric },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(TextToInteger(testCase.text), testCase.value) << "text: \"" << testCase.text << "\"";
}

TEST(IntegerToText, WritesPlainDecimal)
{
    EXPECT_EQ(IntegerToText(0), "0");
    EXPECT_EQ(IntegerToText(-45), "-45");
    EXPECT_EQ(IntegerToText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntegerToText(1234567), "1234567");
    EXPECT_EQ(IntegerToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(IntegerToText(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(WrittenInteger, TakesOnlyTheFormIntegerToTextWrites)
{
    struct Case {
        char const* text;
        std::optional<std::int32_t> number;
    };
    Case const cases[] = {
        { "0", 0 },
        { "7", 7 },
        { "-7", -7 },
        { "1000000", 1000000 },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "-32767", NotNumeric },
        { "", std::nullopt },
        { "-0", std::nullopt },
        { "007", std::nullopt },
        { "+7", std::nullopt },
        { " 7", std::nullopt },
        { "7 ", std::nullopt },
        { "$1F", std::nullopt },
        { "2147483648", std::nullopt },
        { "-2147483649", std::nullopt },
        { "1.0", std::nullopt },
        { "1E3", std::nullopt },
        { "-", std::nullopt },
        { "abc", std::nullopt },
    };
    for (Case const& testCase : cases)
        EXPECT_EQ(WrittenInteger(testCase.text), testCase.number) << '"' << testCase.text << '"';
}

// A number kept beside a text stands in for reading it: every reader must take the text as
// that number.
TEST(WrittenInteger, EveryReaderTakesTheTextAsItsNumber)
{
    std::int32_t const numbers[] = { 0, 1, -1, 9, 10, -10, 99999, 1000000, -32767, -32768, 2147483647, -2147483647 - 1 };
    for (std::int32_t number : numbers) {
        std::string text = IntegerToText(number);
        EXPECT_EQ(WrittenInteger(text), number) << text;
        EXPECT_EQ(TextToInteger(text), number) << text;
        EXPECT_EQ(ParseNumberText(text), static_cast<double>(number)) << text;
        VariableValue variable;
        variable.Assign("old text");
        variable.AssignNumber(number);
        EXPECT_EQ(variable.Text(), text);
        EXPECT_EQ(variable.Number(), number);
        variable.Edit() += "0";
        EXPECT_EQ(variable.Text(), text + "0");
        EXPECT_EQ(variable.Number(), std::nullopt) << "a changed text keeps no number";
        // A number whose text was never read, replaced whole or appended to.
        variable.AssignNumber(number);
        variable.Assign("x");
        EXPECT_EQ(variable.Text(), "x");
        EXPECT_EQ(variable.Number(), std::nullopt);
        variable.AssignNumber(number);
        variable.Append("y");
        EXPECT_EQ(variable.Text(), text + "y");
        EXPECT_EQ(variable.Number(), std::nullopt);
    }
}

}
}
