#include "platform/TextEncoding.h"

#include <cstdint>

namespace velmora {

namespace {

// Windows-1252 for 0x80..0x9F; its five unassigned bytes keep their own code point.
constexpr std::uint16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::uint32_t Windows1252CodePoint(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : byte;
}

}

void AppendUtf8CodePoint(std::string& out, std::uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

namespace {

void AppendUtf16(std::string& out, std::uint32_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

// Calls visit with each code point of UTF-8 text (as BytesToUtf8 gives it).
template<typename Visitor>
void ForEachCodePoint(std::string_view utf8, Visitor visit)
{
    std::size_t position = 0;
    while (position < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[position]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t index = 1; index < length && position + index < utf8.size(); ++index)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[position + index]) & 0x3F);
        visit(codePoint);
        position += length;
    }
}

}

Utf8Sequence Utf8SequenceAt(std::string_view bytes, std::size_t position)
{
    auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    unsigned char lead = byteAt(position);
    std::size_t length;
    std::uint32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return {};
    }
    if (position + length > bytes.size())
        return {};
    std::uint32_t codePoint = lead & (0x7F >> length);
    for (std::size_t index = 1; index < length; ++index) {
        unsigned char next = byteAt(position + index);
        if ((next & 0xC0) != 0x80)
            return {};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return { length, static_cast<char32_t>(codePoint) };
}

char32_t Windows1252Character(unsigned char byte)
{
    return Windows1252CodePoint(byte);
}

std::string BytesToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        auto byte = static_cast<unsigned char>(bytes[position]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++position;
            continue;
        }
        if (std::size_t length = Utf8SequenceAt(bytes, position).length) {
            out.append(bytes.substr(position, length));
            position += length;
            continue;
        }
        AppendUtf8CodePoint(out, Windows1252CodePoint(byte));
        ++position;
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes)
        AppendUtf8CodePoint(out, Windows1252CodePoint(static_cast<unsigned char>(byte)));
    return out;
}

std::string Utf16ToUtf8(std::string_view littleEndian)
{
    constexpr std::uint32_t Replacement = 0xFFFD;
    std::string out;
    out.reserve(littleEndian.size());
    std::size_t count = littleEndian.size() / 2;
    auto unitAt = [&](std::size_t index) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(littleEndian[2 * index]))
            | static_cast<std::uint32_t>(static_cast<unsigned char>(littleEndian[2 * index + 1])) << 8;
    };
    for (std::size_t index = 0; index < count; ++index) {
        std::uint32_t unit = unitAt(index);
        if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < count && unitAt(index + 1) >= 0xDC00 && unitAt(index + 1) <= 0xDFFF) {
            AppendUtf8CodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(index + 1) - 0xDC00));
            ++index;
        } else {
            AppendUtf8CodePoint(out, unit >= 0xD800 && unit <= 0xDFFF ? Replacement : unit);
        }
    }
    return out;
}

std::string BytesToUtf16(std::string_view bytes)
{
    std::string out;
    out.reserve(2 * bytes.size());
    ForEachCodePoint(BytesToUtf8(bytes), [&](std::uint32_t codePoint) {
        if (codePoint >= 0x10000) {
            AppendUtf16(out, 0xD800 + ((codePoint - 0x10000) >> 10));
            AppendUtf16(out, 0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            AppendUtf16(out, codePoint);
        }
    });
    return out;
}

std::string BytesToWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    ForEachCodePoint(BytesToUtf8(bytes), [&](std::uint32_t codePoint) {
        if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
            out += static_cast<char>(codePoint);
            return;
        }
        for (std::uint32_t index = 0; index < 32; ++index) {
            if (Windows1252High[index] == codePoint) {
                out += static_cast<char>(0x80 + index);
                return;
            }
        }
        out += '?';
    });
    return out;
}

}
