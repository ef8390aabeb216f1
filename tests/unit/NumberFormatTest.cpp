#include "functions/NumberFormat.h"
#include "functions/StringFunctions.h"

#include <cmath>
#include <optional>
#include <string>
#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(FormatGeneral, FifteenSignificantDigitsPlainBetweenExponents)
{
    struct Case {
        double value;
        char const* text;
    };
    Case const cases[] = {
        { 0.5, "0.5" },
        { 1.0 / 3.0, "0.333333333333333" },
        { 2.0 / 3.0, "0.666666666666667" },
        { 100, "100" },
        { 0.0001, "0.0001" },
        { 0.00001, "1E-5" },
        { 0.00012345, "0.00012345" },
        { 1e15, "1E15" },
        { 999999999999999.0, "999999999999999" },
        { 9999999999999999.0, "1E16" },
        { 123456789012345.0, "123456789012345" },
        { 1234567890123456.0, "1.23456789012346E15" },
        { 1e20, "1E20" },
        { 1.5e20, "1.5E20" },
        { -2.5, "-2.5" },
        { -1e-7, "-1E-7" },
        { 0.0, "0" },
        { -0.0, "0" },
        { 3.25, "3.25" },
        { 0.1 + 0.2, "0.3" },
        { 1e308, "1E308" },
        { 5e-324, "4.94065645841247E-324" },
        { 0.30000000000000004, "0.3" },
        // 1.0000000000000005 lies just above the half: it rounds up at 15 digits.
        { 1.0000000000000005, "1" },
        { 12.5, "12.5" },
        { 1234.5, "1234.5" },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(FormatGeneral(testCase.value, '.'), testCase.text) << testCase.value;
    EXPECT_EQ(FormatGeneral(0.25, ','), "0,25");
    EXPECT_EQ(FormatGeneral(2.5e-20, ','), "2,5E-20");
}

TEST(FormatFixed, RoundsHalvesAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        char const* text;
    };
    Case const cases[] = {
        { 3.14159, 2, "3.14" },
        { 2, 2, "2.00" },
        { -0.5, 3, "-0.500" },
        { 2.5, 0, "3" },
        { -2.5, 0, "-3" },
        { 0.125, 2, "0.13" },
        { -0.125, 2, "-0.13" },
        { 0.375, 2, "0.38" },
        // 1.005 is stored slightly below the half and rounds down.
        { 1.005, 2, "1.00" },
        { 0.5, 0, "1" },
        { 0.4, 0, "0" },
        { 0.0001, 2, "0.00" },
        { -0.0001, 2, "0.00" },
        { 999.995, 2, "1000.00" },
        { 9.5, 0, "10" },
        { 0, 0, "0" },
        { 0, 5, "0.00000" },
        { 123456789.123, 1, "123456789.1" },
        { 1e17, 2, "100000000000000000.00" },
        { 0.1, 18, "0.100000000000000006" },
        { 1e18, 2, "1E18" },
        { 1.5e18, 2, "1.5E18" },
        { -1e18, 2, "-1E18" },
        { 123456789012345678e3, 2, "1.23456789012345684E20" },
        { 1e-5, 5, "0.00001" },
        { 5e-6, 5, "0.00001" },
        { 4.9e-6, 5, "0.00000" },
        // Beyond 18 significant digits the places are zeros.
        { 1.1, 18, "1.100000000000000090" },
        { 123456789.123, 12, "123456789.122999996000" },
        { 2.0 / 3, 18, "0.666666666666666630" },
        { 1e-5 / 3, 18, "0.000003333333333333" },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(FormatFixed(testCase.value, testCase.decimals, '.'), testCase.text) << testCase.value << " with " << testCase.decimals;
    EXPECT_EQ(FormatFixed(1.5, 2, ','), "1,50");
}

TEST(TextToReal, ReadsTheDecimalSeparatorOption)
{
    struct Case {
        char const* text;
        char separator;
        std::optional<double> value;
    };
    Case const cases[] = {
        { "1.5", '.', 1.5 },
        { "  -1.5  ", '.', -1.5 },
        { "+2", '.', 2 },
        { ".5", '.', 0.5 },
        { "5.", '.', 5 },
        { ".", '.', 0 },
        { "1e3", '.', 1000 },
        { "1E-2", '.', 0.01 },
        { "2e", '.', 2 },
        { "2e+", '.', 2 },
        { "1,5", ',', 1.5 },
        { "1.5", ',', std::nullopt },
        { "1,5", '.', std::nullopt },
        { "", '.', std::nullopt },
        { "   ", '.', std::nullopt },
        { "-", '.', std::nullopt },
        { "e5", '.', std::nullopt },
        { "1x", '.', std::nullopt },
        { "1 2", '.', std::nullopt },
        { "1e999", '.', std::nullopt },
        { "1e-999", '.', 0 },
        { "$10", '.', std::nullopt },
        { "0.1", '.', 0.1 },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(TextToReal(testCase.text, testCase.separator), testCase.value) << '"' << testCase.text << "\" with " << testCase.separator;
}

TEST(TextToReal, TooSmallIsZeroHoweverItIsWritten)
{
    std::string const zeros(330, '0');
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    Case const cases[] = {
        { "1e-330", 0 },
        { "0." + zeros + "1", 0 },
        { "-0." + zeros + "1", -0.0 },
        { "." + zeros + "5e2", 0 },
        { "1" + zeros + "e-700", 0 },
        { "0.0001e-320", 0 },
        { "0.001e999", std::nullopt },
        { "1" + zeros, std::nullopt },
        { "0." + zeros + "1e400", 1e69 },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(TextToReal(testCase.text, '.'), testCase.value) << '"' << testCase.text << '"';
}

TEST(ParseNumberText, AcceptsTheNumberSyntaxOnly)
{
    struct Case {
        char const* text;
        std::optional<double> value;
    };
    Case const cases[] = {
        { "5", 5 },
        { "-5", -5 },
        { ".5", 0.5 },
        { "5e3", 5000 },
        { "1.e5", 100000 },
        { "1.0e5", 100000 },
        { "e3", 0 },
        { " 5", 5 },
        { "", std::nullopt },
        { "+", std::nullopt },
        { ".", std::nullopt },
        { "5.", std::nullopt },
        { "5e", std::nullopt },
        { "5 ", std::nullopt },
        { "1,5", std::nullopt },
        { "-.5", -0.5 },
        { "1e5", 100000 },
        { "1e400", HUGE_VAL },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(ParseNumberText(testCase.text), testCase.value) << '"' << testCase.text << '"';
}

TEST(ParseNumberText, BeyondTheRangeWrittenOutIsZeroOrInfinity)
{
    std::string const zeros(400, '0');
    struct Case {
        std::string text;
        double value;
    };
    Case const cases[] = {
        { "1e-400", 0 },
        { "0." + zeros + "1", 0 },
        { "-0." + zeros + "1", -0.0 },
        { "1" + zeros, HUGE_VAL },
        { "-1" + zeros, -HUGE_VAL },
        { "1" + zeros + "e-800", 0 },
        { "0." + zeros + "1e800", HUGE_VAL },
    };
    for (auto const& testCase : cases) {
        auto value = ParseNumberText(testCase.text);
        ASSERT_TRUE(value) << '"' << testCase.text << '"';
        EXPECT_EQ(*value, testCase.value) << '"' << testCase.text << '"';
        EXPECT_EQ(std::signbit(*value), std::signbit(testCase.value)) << '"' << testCase.text << '"';
    }
}

}
}

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <random>

namespace velmora {
namespace {

// The value rounded to `significant` digits, halves away from zero, straight from its
// exact expansion: the slow way the formatter must agree with.
std::string ExactlyRoundedDigits(double value, int significant, int& exponent)
{
    char buffer[1200];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 800).ptr;
    std::string text(buffer, end);
    std::size_t mark = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, mark - 2);
    exponent = std::stoi(text.substr(mark + 1)) + 1;
    bool up = digits[static_cast<std::size_t>(significant)] >= '5';
    digits.resize(static_cast<std::size_t>(significant));
    if (up) {
        int position = significant - 1;
        while (position >= 0 && digits[static_cast<std::size_t>(position)] == '9')
            digits[static_cast<std::size_t>(position--)] = '0';
        if (position < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(position)];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

TEST(FormatGeneral, AgreesWithTheExactExpansionOnRandomValues)
{
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> power(-3, 14);
    for (int round = 0; round < 20000; ++round) {
        double value = mantissa(random) * std::pow(10.0, power(random));
        // Values with few digits, where halves are common.
        if (round % 2)
            value = std::round(value * 1000.0) / 1000.0 + 0.0005;
        int exponent = 0;
        std::string digits = ExactlyRoundedDigits(value, 15, exponent);
        std::string text = FormatGeneral(value, '.');
        std::string shown;
        for (char character : text) {
            if (character != '.')
                shown += character;
        }
        shown.erase(0, shown.find_first_not_of('0'));
        shown.erase(shown.find_last_not_of('0') + 1);
        ASSERT_EQ(shown, digits) << text << " for " << value;
    }
}

TEST(FormatGeneral, AgreesWithTheExactExpansionAcrossTheWholeRange)
{
    std::mt19937_64 random(20261216);
    for (int round = 0; round < 20000; ++round) {
        std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (round % 2) {
            // A few units from a half in the 15th place, where a shortcut would go wrong.
            std::string half = std::to_string(100000000000000 + bits % 900000000000000) + "5e" + std::to_string(static_cast<int>(bits >> 56) % 600 - 300);
            value = std::strtod(half.c_str(), nullptr);
            for (int step = static_cast<int>(bits >> 50) % 7 - 3; step != 0; step += step > 0 ? -1 : 1)
                value = std::nextafter(value, step > 0 ? HUGE_VAL : 0.0);
        }
        if (!std::isfinite(value) || value == 0)
            continue;
        int exponent = 0;
        std::string digits = ExactlyRoundedDigits(value, 15, exponent);
        std::string text = FormatGeneral(value, '.');
        std::size_t mark = text.find('E');
        std::string shown;
        for (char character : text.substr(0, mark)) {
            if (character != '.' && character != '-')
                shown += character;
        }
        shown.erase(0, shown.find_first_not_of('0'));
        shown.erase(shown.find_last_not_of('0') + 1);
        EXPECT_EQ(text.front() == '-', value < 0) << text;
        ASSERT_EQ(shown, digits) << text << " for " << value;
        if (mark != std::string::npos) {
            ASSERT_EQ(std::stoi(text.substr(mark + 1)), exponent - 1) << text << " for " << value;
        }
    }
}

}
}
