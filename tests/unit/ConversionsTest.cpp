#include "interp/Conversions.h"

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
}

}
}
