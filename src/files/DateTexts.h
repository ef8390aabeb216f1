#pragma once

#include "platform/FileManager.h"
#include "platform/RegionalSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct DateOnly {
    int year;
    int month;
    int day;
};

struct TimeOfDay {
    int hour;
    int minute;
    int second;
};

// A date in the order of the short date format, numbers separated by the date separator;
// two numbers are day and month of the current year; a year below 100 is in the current
// century. Nothing for text that is no existing date.
std::optional<DateOnly> ParseRegionalDate(std::string_view text, RegionalSettings const& settings, int currentYear);

// Hours, optional minutes and seconds separated by the time separator, an optional
// morning or afternoon designator (then the hour is 1 to 12).
std::optional<TimeOfDay> ParseRegionalTime(std::string_view text, RegionalSettings const& settings);

bool IsExistingDate(int year, int month, int day);

// The language's packed date-time number: year - 1980 in bits 25-31, month 21-24, day
// 16-20, hour 11-15, minute 5-10, seconds / 2 in 0-4. Years outside 1980-2099 pack as 0.
std::int32_t PackDateTime(LocalDateTime const& moment);
// Nothing when a field is out of range or the date does not exist.
std::optional<LocalDateTime> UnpackDateTime(std::uint32_t packed);

// A moment written with the language's format letters (d, m, y, h, n, s, t, c, am/pm,
// a/p, ampm, "/" and ":", quoted text) and the regional settings.
std::string FormatDateTime(std::string_view format, LocalDateTime const& moment, RegionalSettings const& settings);

}
