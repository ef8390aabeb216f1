#pragma once

// The layout of the script a packed program carries after its own bytes, shared by the
// runtime that reads it and velmora-pack that writes it. docs/payload.md describes it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora::payload {

inline constexpr std::size_t HeaderSize = 96;
inline constexpr std::size_t BlockHeaderSize = 16;
// Where the payload starts when the closing header gives its length as 0.
inline constexpr std::uint64_t DefaultStart = 8192;
// The closing header's size field, counted from the end of the file.
inline constexpr std::uint64_t LengthFieldFromEnd = 12;

inline constexpr std::uint32_t EndBlock = 0;
inline constexpr std::uint32_t ScriptBlock = 1;

// The scrambling key: every buffer starts with StartKey; after each byte the key grows
// by FirstStep while it is below Threshold and by SecondStep otherwise, modulo 256.
inline constexpr std::uint8_t StartKey = 0x6B;
inline constexpr std::uint8_t Threshold = 0xC8;
inline constexpr std::uint8_t FirstStep = 0x0D;
inline constexpr std::uint8_t SecondStep = 0x3B;

// What velmora-pack writes into the 96-byte header (before scrambling). The runtime does
// not read it back; it is there for people and tools that inspect a program.
inline constexpr std::string_view Magic = "VELMORA SCRIPT";  // NUL-padded to 16 bytes
inline constexpr std::size_t MagicOffset = 0;
inline constexpr std::size_t MagicSize = 16;
inline constexpr std::size_t VersionOffset = 16;
inline constexpr std::uint32_t FormatVersion = 1;
inline constexpr std::size_t DateOffset = 20;  // "YYYY-MM-DDTHH:MM:SSZ", UTC
inline constexpr std::size_t DateSize = 20;
inline constexpr std::size_t PackerOffset = 40;  // NUL-padded ASCII
inline constexpr std::size_t PackerSize = 32;

}
