#include "robot/Json.h"

#include "platform/TextEncoding.h"

#include <cstdint>

namespace velmora {

namespace {

std::optional<std::uint32_t> ReadHexQuad(std::string_view text, std::size_t& position)
{
    if (position + 4 > text.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (int count = 0; count < 4; ++count) {
        char character = text[position++];
        value <<= 4;
        if (character >= '0' && character <= '9')
            value |= static_cast<std::uint32_t>(character - '0');
        else if (character >= 'a' && character <= 'f')
            value |= static_cast<std::uint32_t>(character - 'a' + 10);
        else if (character >= 'A' && character <= 'F')
            value |= static_cast<std::uint32_t>(character - 'A' + 10);
        else
            return std::nullopt;
    }
    return value;
}

// A JSON string literal of text; bytes 128-255 are characters U+0080-U+00FF unless the
// text is already UTF-8.
std::string QuoteJson(std::string_view text, bool utf8)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string out = "\"";
    for (char character : text) {
        auto byte = static_cast<unsigned char>(character);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hexDigits[byte >> 4];
                out += hexDigits[byte & 0xF];
            } else if (utf8) {
                out += character;
            } else {
                AppendUtf8CodePoint(out, byte);
            }
        }
    }
    out += '"';
    return out;
}

}

std::string JsonByteString(std::string_view bytes)
{
    return QuoteJson(bytes, false);
}

std::string JsonReadableString(std::string_view bytes)
{
    return QuoteJson(BytesToUtf8(bytes), true);
}

std::optional<std::string> ParseJsonString(std::string_view literal)
{
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"')
        return std::nullopt;
    std::string out;
    std::size_t position = 1;
    std::size_t end = literal.size() - 1;
    while (position < end) {
        char character = literal[position++];
        if (character == '"' || static_cast<unsigned char>(character) < 0x20)
            return std::nullopt;
        if (character != '\\') {
            out += character;
            continue;
        }
        if (position >= end)
            return std::nullopt;
        char escape = literal[position++];
        switch (escape) {
        case '"':
        case '\\':
        case '/':
            out += escape;
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            auto unit = ReadHexQuad(literal.substr(0, end), position);
            if (!unit)
                return std::nullopt;
            std::uint32_t codePoint = *unit;
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                if (position + 2 > end || literal[position] != '\\' || literal[position + 1] != 'u')
                    return std::nullopt;
                position += 2;
                auto low = ReadHexQuad(literal.substr(0, end), position);
                if (!low || *low < 0xDC00 || *low > 0xDFFF)
                    return std::nullopt;
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
            } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
                return std::nullopt;
            }
            AppendUtf8CodePoint(out, codePoint);
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

}
