#pragma once

#include <array>
#include <string>

namespace velmora {

// How the user writes dates and times, read once from the process locale at start.
// Formats use the language's letters: d/dd day, M/MM month, yy/yyyy year, h/hh hour,
// nn minute, ss second.
struct RegionalSettings {
    char dateSeparator { '/' };
    char timeSeparator { ':' };
    std::string shortDateFormat { "MM/dd/yy" };
    std::string longDateFormat { "dddd, MMMM d, yyyy" };
    std::string shortTimeFormat { "hh:nn" };
    std::string longTimeFormat { "hh:nn:ss" };
    std::string morning { "AM" };
    std::string afternoon { "PM" };
    std::array<std::string, 12> shortMonthNames { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    std::array<std::string, 12> longMonthNames { "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
        "November", "December" };
    std::array<std::string, 7> shortDayNames { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    std::array<std::string, 7> longDayNames { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
};

}
