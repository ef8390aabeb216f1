#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Appends one Unicode code point as UTF-8.
void AppendUtf8CodePoint(std::string& out, std::uint32_t codePoint);

// A well-formed multi-byte UTF-8 sequence: its length in bytes and the character it forms.
struct Utf8Sequence {
    std::size_t length { 0 };
    char32_t character { 0 };
};
// The multi-byte UTF-8 sequence starting at position; a length of 0 when none starts there
// (a single byte, a stray or overlong sequence, a surrogate, a cut-off end).
Utf8Sequence Utf8SequenceAt(std::string_view bytes, std::size_t position);
// The character a byte stands for in Windows-1252 (its five unassigned bytes: themselves).
char32_t Windows1252Character(unsigned char byte);

// Script bytes on their way to the screen or the system: sequences that form valid UTF-8
// stay UTF-8, every other byte is read as Windows-1252. The result is UTF-8.
std::string BytesToUtf8(std::string_view bytes);

// Every byte read as Windows-1252, for texts that a Windows program stored as ANSI.
std::string Windows1252ToUtf8(std::string_view bytes);
// Little-endian UTF-16 to UTF-8; a lone surrogate becomes U+FFFD and an odd last byte is
// dropped.
std::string Utf16ToUtf8(std::string_view littleEndian);
// Script bytes (read as BytesToUtf8 reads them) as little-endian UTF-16.
std::string BytesToUtf16(std::string_view bytes);
// Script bytes as Windows-1252; a character it lacks becomes "?".
std::string BytesToWindows1252(std::string_view bytes);

}
