#include "files/DateTexts.h"

#include "interp/Text.h"

namespace velmora {

namespace {

class TextReader {
public:
    explicit TextReader(std::string_view text)
        : m_text(text)
    {
    }

    void SkipBlanks()
    {
        while (m_position < m_text.size() && m_text[m_position] == ' ')
            ++m_position;
    }

    bool Take(char character)
    {
        SkipBlanks();
        if (m_position < m_text.size() && m_text[m_position] == character) {
            ++m_position;
            return true;
        }
        return false;
    }

    // 1 to maxDigits decimal digits.
    std::optional<int> Number(std::size_t maxDigits)
    {
        SkipBlanks();
        std::size_t start = m_position;
        int value = 0;
        while (m_position < m_text.size() && m_position - start < maxDigits && m_text[m_position] >= '0' && m_text[m_position] <= '9')
            value = value * 10 + (m_text[m_position++] - '0');
        if (m_position == start)
            return std::nullopt;
        return value;
    }

    bool TakeWordIgnoringCase(std::string_view word)
    {
        SkipBlanks();
        if (word.empty() || m_text.size() - m_position < word.size())
            return false;
        if (!EqualIgnoringCase(m_text.substr(m_position, word.size()), word))
            return false;
        m_position += word.size();
        return true;
    }

    bool AtEnd()
    {
        SkipBlanks();
        return m_position == m_text.size();
    }

private:
    std::string_view m_text;
    std::size_t m_position { 0 };
};

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

DateOrder OrderOf(std::string_view format)
{
    for (char character : format) {
        switch (UpperCaseLetter(character)) {
        case 'D':
            return DateOrder::DayMonthYear;
        case 'M':
            return DateOrder::MonthDayYear;
        case 'Y':
            return DateOrder::YearMonthDay;
        default:
            break;
        }
    }
    return DateOrder::MonthDayYear;
}

}

bool IsExistingDate(int year, int month, int day)
{
    static constexpr int daysInMonth[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int last = daysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last;
}

std::optional<DateOnly> ParseRegionalDate(std::string_view text, RegionalSettings const& settings, int currentYear)
{
    TextReader reader(text);
    auto first = reader.Number(4);
    if (!first || !reader.Take(settings.dateSeparator))
        return std::nullopt;
    auto second = reader.Number(4);
    if (!second)
        return std::nullopt;
    std::optional<int> third;
    if (reader.Take(settings.dateSeparator))
        third = reader.Number(4);
    // A date separator may end the date.
    reader.Take(settings.dateSeparator);
    if (!reader.AtEnd())
        return std::nullopt;

    DateOrder order = OrderOf(settings.shortDateFormat);
    DateOnly date { currentYear, 0, 0 };
    if (!third) {
        bool dayFirst = order == DateOrder::DayMonthYear;
        date.day = dayFirst ? *first : *second;
        date.month = dayFirst ? *second : *first;
    } else if (order == DateOrder::DayMonthYear) {
        date = { *third, *second, *first };
    } else if (order == DateOrder::MonthDayYear) {
        date = { *third, *first, *second };
    } else {
        date = { *first, *second, *third };
    }
    if (third && date.year < 100)
        date.year += currentYear / 100 * 100;
    if (!IsExistingDate(date.year, date.month, date.day))
        return std::nullopt;
    return date;
}

std::optional<TimeOfDay> ParseRegionalTime(std::string_view text, RegionalSettings const& settings)
{
    TextReader reader(text);
    auto hour = reader.Number(2);
    if (!hour)
        return std::nullopt;
    TimeOfDay time { *hour, 0, 0 };
    if (reader.Take(settings.timeSeparator)) {
        auto minute = reader.Number(2);
        if (!minute)
            return std::nullopt;
        time.minute = *minute;
        if (reader.Take(settings.timeSeparator)) {
            auto second = reader.Number(2);
            if (!second)
                return std::nullopt;
            time.second = *second;
        }
    }
    bool morning = reader.TakeWordIgnoringCase(settings.morning) || reader.TakeWordIgnoringCase("AM");
    bool afternoon = !morning && (reader.TakeWordIgnoringCase(settings.afternoon) || reader.TakeWordIgnoringCase("PM"));
    if (!reader.AtEnd())
        return std::nullopt;
    if (morning || afternoon) {
        if (time.hour < 1 || time.hour > 12)
            return std::nullopt;
        time.hour = time.hour % 12 + (afternoon ? 12 : 0);
    }
    if (time.hour > 23 || time.minute > 59 || time.second > 59)
        return std::nullopt;
    return time;
}


std::int32_t PackDateTime(LocalDateTime const& moment)
{
    if (moment.year < 1980 || moment.year > 2099)
        return 0;
    // The years from 2044 set the top bit: scripts read the number as signed 32 bits.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(moment.year - 1980) << 25) | (static_cast<std::uint32_t>(moment.month) << 21)
        | (static_cast<std::uint32_t>(moment.day) << 16) | (static_cast<std::uint32_t>(moment.hour) << 11)
        | (static_cast<std::uint32_t>(moment.minute) << 5) | static_cast<std::uint32_t>(moment.second / 2));
}

std::optional<LocalDateTime> UnpackDateTime(std::uint32_t packed)
{
    LocalDateTime moment {
        static_cast<int>(packed >> 25) + 1980,
        static_cast<int>((packed >> 21) & 0xFu),
        static_cast<int>((packed >> 16) & 0x1Fu),
        static_cast<int>((packed >> 11) & 0x1Fu),
        static_cast<int>((packed >> 5) & 0x3Fu),
        static_cast<int>(packed & 0x1Fu) * 2,
    };
    if (!IsExistingDate(moment.year, moment.month, moment.day) || moment.hour > 23 || moment.minute > 59 || moment.second > 59)
        return std::nullopt;
    return moment;
}

namespace {

// 0 = Sunday.
int DayOfWeek(int year, int month, int day)
{
    static constexpr int offsets[] = { 0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4 };
    if (month < 3)
        year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

std::string PaddedDigits(int value, std::size_t width)
{
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

std::string TwoDigits(int value)
{
    return PaddedDigits(value, 2);
}

bool StartsWithIgnoringCase(std::string_view text, std::size_t position, std::string_view word)
{
    return text.size() - position >= word.size() && EqualIgnoringCase(text.substr(position, word.size()), word);
}

class DateFormatter {
public:
    DateFormatter(LocalDateTime const& moment, RegionalSettings const& settings)
        : m_moment(moment)
        , m_settings(settings)
    {
    }

    // A regional format is expanded once: inside it, specifiers that would expand
    // another one give nothing.
    void Format(std::string_view format, bool expandingRegional)
    {
        std::size_t position = 0;
        while (position < format.size()) {
            char written = format[position];
            char letter = UpperCaseLetter(written);
            std::size_t count = 1;
            while (position + count < format.size() && format[position + count] == written)
                ++count;
            switch (letter) {
            case '"':
            case '\'': {
                std::size_t closing = format.find(written, position + 1);
                std::size_t end = closing == std::string_view::npos ? format.size() : closing;
                m_out += format.substr(position + 1, end - position - 1);
                position = closing == std::string_view::npos ? format.size() : closing + 1;
                continue;
            }
            case 'C':
                count = 1;
                if (!expandingRegional) {
                    Format(m_settings.shortDateFormat, true);
                    if (m_moment.hour || m_moment.minute || m_moment.second) {
                        m_out += ' ';
                        Format(m_settings.longTimeFormat, true);
                    }
                }
                break;
            case 'D':
                if (count <= 2)
                    m_out += count == 1 ? std::to_string(m_moment.day) : TwoDigits(m_moment.day);
                else if (count == 3)
                    m_out += m_settings.shortDayNames[static_cast<std::size_t>(DayOfWeek(m_moment.year, m_moment.month, m_moment.day))];
                else if (count == 4)
                    m_out += m_settings.longDayNames[static_cast<std::size_t>(DayOfWeek(m_moment.year, m_moment.month, m_moment.day))];
                else if (!expandingRegional)
                    Format(count == 5 ? m_settings.shortDateFormat : m_settings.longDateFormat, true);
                break;
            case 'M':
                if (m_lastSpecifier == 'H' && count <= 2)
                    m_out += count == 1 ? std::to_string(m_moment.minute) : TwoDigits(m_moment.minute);
                else if (count <= 2)
                    m_out += count == 1 ? std::to_string(m_moment.month) : TwoDigits(m_moment.month);
                else
                    m_out += (count == 3 ? m_settings.shortMonthNames : m_settings.longMonthNames)[static_cast<std::size_t>(m_moment.month - 1)];
                break;
            case 'Y':
                m_out += count <= 2 ? TwoDigits(m_moment.year % 100) : PaddedDigits(m_moment.year, 4);
                break;
            case 'H': {
                count = std::min<std::size_t>(count, 2);
                int hour = m_moment.hour;
                if (TwelveHourClock(format, position + count)) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                m_out += count == 1 ? std::to_string(hour) : TwoDigits(hour);
                break;
            }
            case 'N':
                count = std::min<std::size_t>(count, 2);
                m_out += count == 1 ? std::to_string(m_moment.minute) : TwoDigits(m_moment.minute);
                break;
            case 'S':
                count = std::min<std::size_t>(count, 2);
                m_out += count == 1 ? std::to_string(m_moment.second) : TwoDigits(m_moment.second);
                break;
            case 'T':
                count = std::min<std::size_t>(count, 2);
                if (!expandingRegional)
                    Format(count == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat, true);
                break;
            case 'A':
                count = AmPm(format, position);
                break;
            case '/':
                count = 1;
                m_out += m_settings.dateSeparator;
                break;
            case ':':
                count = 1;
                m_out += m_settings.timeSeparator;
                break;
            default:
                m_out.append(count, written);
                break;
            }
            if (letter >= 'A' && letter <= 'Z')
                m_lastSpecifier = letter;
            position += count;
        }
    }

    std::string const& Text() const { return m_out; }

private:
    // The 12-hour clock applies when an "a" follows before the next "h", outside quotes.
    static bool TwelveHourClock(std::string_view format, std::size_t from)
    {
        char quote = 0;
        for (std::size_t index = from; index < format.size(); ++index) {
            char character = format[index];
            if (quote) {
                if (character == quote)
                    quote = 0;
                continue;
            }
            if (character == '"' || character == '\'')
                quote = character;
            else if (UpperCaseLetter(character) == 'H')
                return false;
            else if (UpperCaseLetter(character) == 'A')
                return true;
        }
        return false;
    }

    // The am/pm, a/p and ampm specifiers; returns how many characters were used.
    std::size_t AmPm(std::string_view format, std::size_t position)
    {
        bool afternoon = m_moment.hour >= 12;
        if (StartsWithIgnoringCase(format, position, "am/pm")) {
            m_out += format.substr(position + (afternoon ? 3 : 0), 2);
            return 5;
        }
        if (StartsWithIgnoringCase(format, position, "a/p")) {
            m_out += format[position + (afternoon ? 2 : 0)];
            return 3;
        }
        if (StartsWithIgnoringCase(format, position, "ampm")) {
            m_out += afternoon ? m_settings.afternoon : m_settings.morning;
            return 4;
        }
        m_out += format[position];
        return 1;
    }

    LocalDateTime const& m_moment;
    RegionalSettings const& m_settings;
    std::string m_out;
    char m_lastSpecifier { 0 };
};

}

std::string FormatDateTime(std::string_view format, LocalDateTime const& moment, RegionalSettings const& settings)
{
    DateFormatter formatter(moment, settings);
    formatter.Format(format, false);
    return formatter.Text();
}

}
