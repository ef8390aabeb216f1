#pragma once

// The INI engine: reads and writes one value in the bytes of an INI file, with the rules
// of profile files. It touches no file; the callers read and replace the file.
//
// - A section line starts (after blanks) with "["; its name runs to the first "]" or the
//   end of the line. A key line is any other line with a "=" in it; the key is the text
//   before the first "=", the value the text after it. Lines starting with ";" and lines
//   without "=" are ignored, and so are keys before the first section.
// - Section names and keys are compared with blanks (space, tab) trimmed at both ends and
//   ASCII letters in either case; nothing else is folded ("a\b" is not "a/b").
// - The first section of a name is the only one used, and its first line with the key
//   wins; later duplicates are kept untouched.
// - Lines end with CR LF, LF or a lone CR; a UTF-8 byte-order mark before the first line
//   is skipped.
// - Names that these rules could never find again are not written: see IsWritableIniName.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Reads give at most this many bytes, as from a 256-byte buffer with its NUL.
inline constexpr std::size_t IniValueLimit = 255;

// The value of the key, or nothing when the section or the key is missing. Blanks around
// the value are trimmed, then one pair of double quotes around it removed; the value ends
// at a NUL byte and is cut to IniValueLimit bytes.
std::optional<std::string> ReadIniValue(std::string_view content, std::string_view section, std::string_view key);

// Whether a section and key, trimmed of blanks, can be written so that a read finds them:
// the key is not empty, holds no "=" and does not start with ";" or "["; the section holds
// no "]"; neither holds a CR, LF or NUL.
bool IsWritableIniName(std::string_view section, std::string_view key);

// The content with key = value written into the section: the first line of the key gets
// the new value (its text up to the "=" is kept, and the blanks after it unless the value
// is empty or brings blanks of its own); a new key goes
// after the last key line of the section, or right after its section line; a new section
// goes at the end. Every other line stays byte for byte. New lines end like the file's
// first line (LF when it has no line end yet). The value ends at its first CR, LF or NUL,
// so that a write changes one line; the key and section are trimmed of blanks. A name
// that is not writable (IsWritableIniName) changes nothing. An empty value writes "key=".
std::string WriteIniValue(std::string_view content, std::string_view section, std::string_view key, std::string_view value);

}
