#include "platform/posix/PosixRegionalSettings.h"

#include <langinfo.h>
#include <locale.h>

namespace velmora {

namespace {

// strftime directives as the language's format letters.
std::string LanguageFormat(char const* pattern)
{
    std::string out;
    for (char const* cursor = pattern; *cursor; ++cursor) {
        if (*cursor != '%') {
            out += *cursor;
            continue;
        }
        ++cursor;
        while (*cursor == 'E' || *cursor == 'O' || *cursor == '-' || *cursor == '_' || *cursor == '0')
            ++cursor;
        switch (*cursor) {
        case 'd': out += "dd"; break;
        case 'e': out += "d"; break;
        case 'm': out += "MM"; break;
        case 'b': case 'h': out += "MMM"; break;
        case 'B': out += "MMMM"; break;
        case 'a': out += "ddd"; break;
        case 'A': out += "dddd"; break;
        case 'y': out += "yy"; break;
        case 'Y': out += "yyyy"; break;
        case 'H': out += "hh"; break;
        case 'k': case 'I': case 'l': out += "h"; break;
        case 'M': out += "nn"; break;
        case 'S': out += "ss"; break;
        case 'p': out += "ampm"; break;
        case 'D': out += "MM/dd/yy"; break;
        case 'T': out += "hh:nn:ss"; break;
        case 'R': out += "hh:nn"; break;
        case '%': out += '%'; break;
        case '\0': return out;
        default: break;
        }
    }
    return out;
}

// The first character between two format letters.
char SeparatorOf(std::string const& format, char fallback)
{
    for (char character : format) {
        bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
        if (!letter && character != ' ')
            return character;
    }
    return fallback;
}

}

RegionalSettings LocaleRegionalSettings()
{
    RegionalSettings settings;
    locale_t locale = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return settings;
    auto item = [&](nl_item what) { return std::string(::nl_langinfo_l(what, locale)); };
    settings.shortDateFormat = LanguageFormat(item(D_FMT).c_str());
    settings.longTimeFormat = LanguageFormat(item(T_FMT).c_str());
    settings.dateSeparator = SeparatorOf(settings.shortDateFormat, '/');
    settings.timeSeparator = SeparatorOf(settings.longTimeFormat, ':');
    std::string separator(1, settings.timeSeparator);
    settings.shortTimeFormat = "hh" + separator + "nn";
    if (!item(AM_STR).empty())
        settings.morning = item(AM_STR);
    if (!item(PM_STR).empty())
        settings.afternoon = item(PM_STR);
    for (int month = 0; month < 12; ++month) {
        settings.shortMonthNames[static_cast<std::size_t>(month)] = item(ABMON_1 + month);
        settings.longMonthNames[static_cast<std::size_t>(month)] = item(MON_1 + month);
    }
    for (int day = 0; day < 7; ++day) {
        settings.shortDayNames[static_cast<std::size_t>(day)] = item(ABDAY_1 + day);
        settings.longDayNames[static_cast<std::size_t>(day)] = item(DAY_1 + day);
    }
    ::freelocale(locale);
    return settings;
}

}
