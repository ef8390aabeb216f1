#include "interp/Conversions.h"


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
    std::string text;
    AssignIntegerText(text, value);
    return text;
}

void AssignIntegerText(std::string& out, std::int64_t value)
{
    // Digits from the right; counting loops write a number on every pass.
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* first = end;
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = '-';
    out.assign(first, end);
}

std::optional<std::int32_t> WrittenInteger(std::string_view text)
{
    // Longer than any 32-bit number with its sign.
    if (text.empty() || text.size() > 11)
        return std::nullopt;
    std::int32_t value = TextToInteger(text);
    if (IntegerToText(value) != text)
        return std::nullopt;
    return value;
}

}
