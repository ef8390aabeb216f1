#include "interp/Conversions.h"

#include <charconv>

namespace velmora {

namespace {

int HexadecimalDigitValue(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    return -1;
}

}

std::int32_t TextToInteger(std::string_view text)
{
    if (text.empty())
        return 0;
    std::size_t position = 0;
    while (position < text.size() && text[position] == ' ')
        ++position;
    text.remove_prefix(position);
    if (text.empty())
        return NotNumeric;

    if (text.front() == '$') {
        text.remove_prefix(1);
        if (text.empty() || text.size() > 8)
            return NotNumeric;
        std::uint32_t value = 0;
        for (char character : text) {
            int digit = HexadecimalDigitValue(character);
            if (digit < 0)
                return NotNumeric;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return static_cast<std::int32_t>(value);
    }

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return NotNumeric;
    std::int64_t value = 0;
    for (char character : text) {
        if (character < '0' || character > '9')
            return NotNumeric;
        value = value * 10 + (character - '0');
        if (value > 2147483648LL)
            return NotNumeric;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return NotNumeric;
    return static_cast<std::int32_t>(value);
}

std::string IntegerToText(std::int64_t value)
{
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

}
