#include "files/DateTexts.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

RegionalSettings Settings(char const* shortDate, char dateSeparator)
{
    RegionalSettings settings;
    settings.shortDateFormat = shortDate;
    settings.dateSeparator = dateSeparator;
    return settings;
}

TEST(ParseRegionalDate, FollowsTheShortDateOrder)
{
    struct Case {
        char const* format;
        char separator;
        char const* text;
        std::optional<std::tuple<int, int, int>> date;  // year, month, day
    };
    Case const cases[] = {
        { "d/M/yy", '/', "7/3/98", std::tuple { 2098, 3, 7 } },
        { "d/M/yy", '/', "7/3/1998", std::tuple { 1998, 3, 7 } },
        { "MM/dd/yy", '/', "3/7/1998", std::tuple { 1998, 3, 7 } },
        { "yyyy-MM-dd", '-', "1998-03-07", std::tuple { 1998, 3, 7 } },
        { "dd.MM.yyyy", '.', " 7 . 3 . 1998 ", std::tuple { 1998, 3, 7 } },
        { "d/M/yy", '/', "7/3", std::tuple { 2026, 3, 7 } },
        { "M/d/yy", '/', "3/7", std::tuple { 2026, 3, 7 } },
        { "d/M/yy", '/', "7/3/", std::tuple { 2026, 3, 7 } },
        { "d/M/yy", '/', "31/2/98", std::nullopt },
        { "d/M/yy", '/', "29/2/2024", std::tuple { 2024, 2, 29 } },
        { "d/M/yy", '/', "29/2/2023", std::nullopt },
        { "d/M/yy", '/', "7/3/98 12:00", std::nullopt },
        { "d/M/yy", '/', "7", std::nullopt },
        { "d/M/yy", '/', "", std::nullopt },
        { "d/M/yy", '/', "7-3-98", std::nullopt },
        { "d/M/yy", '/', "12345/3/98", std::nullopt },
    };
    for (auto const& testCase : cases) {
        auto date = ParseRegionalDate(testCase.text, Settings(testCase.format, testCase.separator), 2026);
        if (!testCase.date) {
            EXPECT_FALSE(date) << testCase.text;
            continue;
        }
        ASSERT_TRUE(date) << testCase.text;
        EXPECT_EQ(std::tuple(date->year, date->month, date->day), *testCase.date) << testCase.text;
    }
}

TEST(ParseRegionalTime, HoursMinutesSecondsAndDesignators)
{
    struct Case {
        char const* text;
        std::optional<std::tuple<int, int, int>> time;
    };
    Case const cases[] = {
        { "12:00", std::tuple { 12, 0, 0 } },
        { "7", std::tuple { 7, 0, 0 } },
        { "23:59:58", std::tuple { 23, 59, 58 } },
        { "1:15 PM", std::tuple { 13, 15, 0 } },
        { "12:05 am", std::tuple { 0, 5, 0 } },
        { "12 pm", std::tuple { 12, 0, 0 } },
        { "13:00 PM", std::nullopt },
        { "0:30 AM", std::nullopt },
        { "24:00", std::nullopt },
        { "12:60", std::nullopt },
        { "12:", std::nullopt },
        { "noon", std::nullopt },
        { "", std::nullopt },
        { "12:00 x", std::nullopt },
    };
    RegionalSettings settings;
    for (auto const& testCase : cases) {
        auto time = ParseRegionalTime(testCase.text, settings);
        if (!testCase.time) {
            EXPECT_FALSE(time) << testCase.text;
            continue;
        }
        ASSERT_TRUE(time) << testCase.text;
        EXPECT_EQ(std::tuple(time->hour, time->minute, time->second), *testCase.time) << testCase.text;
    }
}

}
}

namespace velmora {
namespace {

TEST(PackDateTime, PacksAndUnpacksTheFileDateLayout)
{
    RegionalSettings settings = Settings("d/M/yy", '/');
    auto date = ParseRegionalDate("7/3/98", settings, 1998);
    ASSERT_TRUE(date);
    EXPECT_EQ(PackDateTime({ date->year, date->month, date->day, 0, 0, 0 }), 610729984);
    EXPECT_EQ(PackDateTime({ 1979, 12, 31, 0, 0, 0 }), 0);
    EXPECT_EQ(PackDateTime({ 2100, 1, 1, 0, 0, 0 }), 0);
    auto moment = UnpackDateTime(PackDateTime({ 2026, 12, 15, 13, 45, 59 }));
    ASSERT_TRUE(moment);
    EXPECT_EQ(std::tuple(moment->year, moment->month, moment->day, moment->hour, moment->minute, moment->second), std::tuple(2026, 12, 15, 13, 45, 58));
    EXPECT_FALSE(UnpackDateTime(0));
    EXPECT_FALSE(UnpackDateTime(PackDateTime({ 1998, 2, 28, 0, 0, 0 }) + (3u << 16)));  // 31 February
    EXPECT_FALSE(UnpackDateTime(static_cast<std::uint32_t>(-32767)));
}

TEST(PackDateTime, YearsFrom2044AreNegativeAndReadBack)
{
    struct Case {
        LocalDateTime moment;
        std::int32_t packed;
    };
    Case const cases[] = {
        { { 2043, 12, 31, 23, 59, 58 }, 2141175677 },
        { { 2044, 1, 1, 0, 0, 0 }, -2145320960 },
        { { 2098, 3, 7, 0, 0, 0 }, -328794112 },
        { { 2099, 12, 31, 23, 59, 58 }, -274743427 },
    };
    for (Case const& test : cases) {
        EXPECT_EQ(PackDateTime(test.moment), test.packed) << test.moment.year;
        auto moment = UnpackDateTime(static_cast<std::uint32_t>(test.packed));
        ASSERT_TRUE(moment) << test.moment.year;
        EXPECT_EQ(std::tuple(moment->year, moment->month, moment->day, moment->hour, moment->minute, moment->second),
            std::tuple(test.moment.year, test.moment.month, test.moment.day, test.moment.hour, test.moment.minute, test.moment.second));
    }
}

TEST(FormatDateTime, EverySpecifier)
{
    RegionalSettings settings = Settings("d/M/yy", '/');
    settings.longDateFormat = "dddd d MMMM yyyy";
    settings.timeSeparator = '.';
    settings.longTimeFormat = "hh.nn.ss";
    settings.shortTimeFormat = "h.nn";
    settings.morning = "morning";
    settings.afternoon = "afternoon";
    LocalDateTime afternoon { 1998, 3, 7, 14, 5, 9 };
    LocalDateTime midnight { 1998, 3, 7, 0, 0, 0 };
    struct Case {
        char const* format;
        LocalDateTime moment;
        char const* text;
    };
    Case const cases[] = {
        { "yyyy-mm-dd", afternoon, "1998-03-07" },
        { "d/m/yy", afternoon, "7/3/98" },
        { "hh:mm", afternoon, "14.05" },
        { "h:nn am/pm", afternoon, "2.05 pm" },
        { "h:nn AM/PM", LocalDateTime { 1998, 3, 7, 0, 30, 0 }, "12.30 AM" },
        { "h a/p", afternoon, "2 p" },
        { "hh ampm", afternoon, "02 afternoon" },
        { "ddd dddd", afternoon, "Sat Saturday" },
        { "mmm mmmm", afternoon, "Mar March" },
        { "ddddd", afternoon, "7/3/98" },
        { "dddddd", afternoon, "Saturday 7 March 1998" },
        { "c", afternoon, "7/3/98 14.05.09" },
        { "c", midnight, "7/3/98" },
        { "t|tt", afternoon, "14.05|14.05.09" },
        { "s ss n nn", afternoon, "9 09 5 05" },
        { "\"Today is\" dddd", afternoon, "Today is Saturday" },
        { "'m' m", afternoon, "m 3" },
        { "y yyy", afternoon, "98 1998" },
        { "yyyy", LocalDateTime { 100, 1, 1, 0, 0, 0 }, "0100" },
        { "yyy|yy", LocalDateTime { 5, 1, 1, 0, 0, 0 }, "0005|05" },
        { "yyyy", LocalDateTime { 999, 12, 31, 0, 0, 0 }, "0999" },
        { "yyyyy", LocalDateTime { 9999, 12, 31, 0, 0, 0 }, "9999" },
        { "x#-", afternoon, "x#-" },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(FormatDateTime(testCase.format, testCase.moment, settings), testCase.text) << testCase.format;
    // A regional format does not expand another regional format.
    settings.shortDateFormat = "dd c";
    EXPECT_EQ(FormatDateTime("ddddd", afternoon, settings), "07 ");
}

}
}
