#pragma once

// Fixed parts of the Shell Link binary format shared by its reader and writer.

#include "shortcuts/ShellLink.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::shelllink {

inline constexpr std::uint32_t HeaderSize = 0x4C;
// The class identifier 00021401-0000-0000-C000-000000000046 in its stored byte order.
inline constexpr std::string_view ClassIdentifier { "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16 };

// Where the header keeps its fields.
inline constexpr std::uint32_t FlagsField = 20;
inline constexpr std::uint32_t IconIndexField = 56;
inline constexpr std::uint32_t ShowCommandField = 60;
inline constexpr std::uint32_t HotKeyField = 64;

enum LinkFlag : std::uint32_t {
    HasTargetIdList = 0x1,
    HasLinkInfo = 0x2,
    HasName = 0x4,
    HasRelativePath = 0x8,
    HasWorkingDirectory = 0x10,
    HasArguments = 0x20,
    HasIconLocation = 0x40,
    IsUnicode = 0x80,
    ForceNoLinkInfo = 0x100,
};

// The texts after the link information, each present by its flag, in this fixed order:
// a count of characters, then the characters without a terminator.
struct StringField {
    LinkFlag flag;
    std::string ShellLink::*member;
};
inline constexpr std::array<StringField, 5> StringFields { {
    { HasName, &ShellLink::description },
    { HasRelativePath, &ShellLink::relativePath },
    { HasWorkingDirectory, &ShellLink::workingDirectory },
    { HasArguments, &ShellLink::arguments },
    { HasIconLocation, &ShellLink::iconLocation },
} };

// The link information: a header of 0x1C bytes, or 0x24 and more with the offsets of
// the Unicode paths.
inline constexpr std::uint32_t InfoHeaderSize = 0x1C;
inline constexpr std::uint32_t InfoHeaderSizeUnicode = 0x24;
enum InfoField : std::uint32_t {
    InfoHeaderSizeField = 4,
    InfoFlagsField = 8,
    VolumeIdField = 12,
    LocalBasePathField = 16,
    NetworkLinkField = 20,
    PathSuffixField = 24,
    LocalBasePathUnicodeField = 28,
    PathSuffixUnicodeField = 32,
};
enum InfoFlag : std::uint32_t {
    VolumeIdAndLocalBasePath = 0x1,
    NetworkLinkAndPathSuffix = 0x2,
};

// A network link names its share at this offset, and in Unicode too when that offset
// is beyond its fixed part.
inline constexpr std::uint32_t NetworkNameField = 8;
inline constexpr std::uint32_t NetworkFixedSize = 0x14;
inline constexpr std::uint32_t NetworkNameUnicodeField = 20;

// A volume of a fixed drive with no serial number and no label.
inline constexpr std::uint32_t FixedDrive = 3;
inline constexpr std::uint32_t VolumeIdFixedSize = 0x10;

// Extra data blocks end with a block whose size is below this.
inline constexpr std::uint32_t ExtraBlockMinimum = 4;

}
