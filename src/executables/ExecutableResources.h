#pragma once

// Reading the resources of Windows programs from their untrusted bytes: the header both
// kinds share, the resource tree of 32-bit programs and the resource table of 16-bit
// ones. Every read is checked against the end of the bytes and every walk is bounded by
// their size.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace velmora::executable {

// Offsets are 64-bit so that a 32-bit offset plus a 32-bit size never wraps.
using Offset = std::uint64_t;

bool Holds(std::string_view bytes, Offset offset, Offset size);
// Only where Holds(bytes, offset, 1).
std::uint8_t ByteAt(std::string_view bytes, Offset offset);
// Little-endian numbers; nothing where the bytes end first.
std::optional<std::uint16_t> Word(std::string_view bytes, Offset offset);
std::optional<std::uint32_t> DoubleWord(std::string_view bytes, Offset offset);
// Cut at the end of the bytes; empty from an offset beyond them.
std::string_view Slice(std::string_view bytes, Offset offset, Offset size);

// Where the new header starts ("PE" or "NE"), from byte 60 of the old one: only when the
// file holds at least two bytes there.
std::optional<Offset> NewHeaderOffset(std::string_view file);

inline constexpr std::uint16_t IconType = 3;
inline constexpr std::uint16_t IconGroupType = 14;
inline constexpr std::uint16_t VersionType = 16;

// A resource's bytes as far as the file (and for 32-bit programs its section) holds them,
// and its size as the program declares it.
struct ResourceData {
    std::string_view available;
    Offset size { 0 };
    // The bytes only when all of them are there.
    std::optional<std::string_view> Whole() const;
};

// ---- 32-bit programs ----

// The resource tree of a 32-bit program and the section table that maps its addresses.
struct PortableResources {
    std::string_view file;
    Offset sectionTable { 0 };
    std::uint16_t sectionCount { 0 };
    std::string_view tree;  // from the root directory to the end of its section's bytes
};

// The resource tree of the program whose "PE" header starts at the offset.
std::optional<PortableResources> OpenPortableResources(std::string_view file, Offset header);

// The file bytes behind an address of the loaded image, up to the end of its section's data.
std::optional<std::string_view> BytesAtAddress(PortableResources const& resources, std::uint32_t address);

// Each entry of a directory of the tree, in stored order, with its name or number field and
// its target field, until the visitor returns false or the entries leave the tree's bytes.
// False when they left it.
bool VisitDirectory(std::string_view tree, Offset directory, std::function<bool(std::uint32_t name, std::uint32_t target)> const& visitor);

// The target of the entry with the number, or of the first entry.
std::optional<std::uint32_t> DirectoryEntry(std::string_view tree, Offset directory, std::optional<std::uint32_t> number);

// The directory an entry's target leads to; nothing when it leads to data.
std::optional<Offset> Subdirectory(std::uint32_t target);

// The data of the first language under a name entry's target.
std::optional<ResourceData> FirstLanguageData(PortableResources const& resources, std::uint32_t nameTarget);

// Type, name (or the first name), first language: the tree has exactly three levels, so it
// is walked three steps and never followed further, whatever its offsets point at.
std::optional<ResourceData> FindPortableResource(PortableResources const& resources, std::uint32_t type, std::optional<std::uint32_t> name);

// ---- 16-bit programs ----

// Types and names with this bit are numbers; without it, offsets of names.
inline constexpr std::uint16_t NumberedBit = 0x8000;

struct SegmentedResources {
    std::string_view file;
    Offset table { 0 };
    std::uint16_t alignShift { 0 };
};

// The resource table of the program whose "NE" header starts at the offset.
std::optional<SegmentedResources> OpenSegmentedResources(std::string_view file, Offset header);

// The name records of one type: twelve bytes each.
struct SegmentedType {
    Offset names { 0 };
    std::uint16_t count { 0 };
};

// The first record of the type number (with its NumberedBit).
std::optional<SegmentedType> FindSegmentedType(SegmentedResources const& resources, std::uint16_t typeNumber);

// Each name record of the type, in stored order, with its name field and its data, until the
// visitor returns false. False when a record lies beyond the file. The declared size is
// rounded up to the table's alignment; the available bytes are empty when the data starts
// beyond the file.
bool VisitSegmentedNames(SegmentedResources const& resources, SegmentedType type,
    std::function<bool(std::uint16_t name, ResourceData const& data)> const& visitor);

}
