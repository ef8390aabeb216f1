/*
 * Reads little-endian fields from a program's bytes, bounding every access with Holds, and then
 * walks the two resource layouts. For a PE file, OpenPortableResources finds the resource data
 * directory, and BytesAtAddress maps image addresses to file bytes through the section table.
 * FindPortableResource then descends the type, name and language directories down to a leaf. For
 * an NE file, OpenSegmentedResources reads the alignment shift, FindSegmentedType steps over type
 * records to the wanted one, and VisitSegmentedNames yields each name record's data. Failures
 * return nothing rather than throwing.
 */
#include "executables/ExecutableResources.h"

#include <algorithm>

namespace velmora::executable {

namespace {

// The DOS header keeps the new header's file offset at byte 60.
constexpr Offset HeaderOffsetField = 60;
// In a directory entry's target, this bit marks a subdirectory; the remaining bits are its offset
// from the start of the tree.
constexpr std::uint32_t SubdirectoryBit = 0x80000000;
constexpr std::uint32_t ResourceDirectoryIndex = 2;
constexpr Offset SectionHeaderSize = 40;
constexpr Offset DirectoryHeaderSize = 16;
constexpr Offset DirectoryEntrySize = 8;
constexpr Offset SegmentedTypeHeaderSize = 8;
constexpr Offset SegmentedNameSize = 12;

}

bool Holds(std::string_view bytes, Offset offset, Offset size)
{
    // Written as a subtraction, so that offset plus size cannot overflow; an empty read exactly at
    // the end still holds.
    return offset <= bytes.size() && size <= bytes.size() - offset;
}

std::uint8_t ByteAt(std::string_view bytes, Offset offset)
{
    return static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(offset)]);
}

std::optional<std::uint16_t> Word(std::string_view bytes, Offset offset)
{
    if (!Holds(bytes, offset, 2))
        return std::nullopt;
    return static_cast<std::uint16_t>(ByteAt(bytes, offset) | ByteAt(bytes, offset + 1) << 8);
}

std::optional<std::uint32_t> DoubleWord(std::string_view bytes, Offset offset)
{
    auto low = Word(bytes, offset);
    auto high = Word(bytes, offset + 2);
    if (!low || !high)
        return std::nullopt;
    return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
}

std::string_view Slice(std::string_view bytes, Offset offset, Offset size)
{
    if (offset >= bytes.size())
        return {};
    // Asking for 100 bytes at offset 90 of a 120-byte view gives the last 30.
    return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(std::min<Offset>(size, bytes.size() - offset)));
}

std::optional<Offset> NewHeaderOffset(std::string_view file)
{
    auto offset = DoubleWord(file, HeaderOffsetField);
    if (!offset || !Holds(file, *offset, 2))
        return std::nullopt;
    return *offset;
}

std::optional<std::string_view> ResourceData::Whole() const
{
    if (available.size() < size)
        return std::nullopt;
    return available.substr(0, static_cast<std::size_t>(size));
}

// ---- 32-bit programs ----

std::optional<PortableResources> OpenPortableResources(std::string_view file, Offset header)
{
    if (Slice(file, header, 4) != std::string_view("PE\0\0", 4))
        return std::nullopt;
    // The COFF file header follows the four signature bytes. It keeps the section count at +2 and
    // the optional header's size at +16, and the optional header starts 20 bytes in.
    Offset fileHeader = header + 4;
    auto sectionCount = Word(file, fileHeader + 2);
    auto optionalHeaderSize = Word(file, fileHeader + 16);
    if (!sectionCount || !optionalHeaderSize)
        return std::nullopt;
    Offset optionalHeader = fileHeader + 20;
    PortableResources resources { file, optionalHeader + *optionalHeaderSize, *sectionCount, {} };

    auto magic = Word(file, optionalHeader);
    Offset countField;
    // 0x10B marks PE32 and 0x20B PE32+, whose wider fields move the data directory count from 92
    // to 108.
    if (magic == 0x10B)
        countField = 92;
    else if (magic == 0x20B)
        countField = 108;
    else
        return std::nullopt;
    auto directoryCount = DoubleWord(file, optionalHeader + countField);
    // Each data directory is an address and a size, eight bytes. For PE32 the resource entry sits
    // at 92 + 4 + 16 = 112, so the optional header must declare at least 120 bytes.
    Offset resourceField = countField + 4 + 8 * ResourceDirectoryIndex;
    if (!directoryCount || *directoryCount <= ResourceDirectoryIndex || resourceField + 8 > *optionalHeaderSize)
        return std::nullopt;
    auto resourceAddress = DoubleWord(file, optionalHeader + resourceField);
    if (!resourceAddress || *resourceAddress == 0)
        return std::nullopt;
    auto tree = BytesAtAddress(resources, *resourceAddress);
    if (!tree)
        return std::nullopt;
    resources.tree = *tree;
    return resources;
}

std::optional<std::string_view> BytesAtAddress(PortableResources const& resources, std::uint32_t address)
{
    std::string_view file = resources.file;
    for (Offset index = 0; index < resources.sectionCount; ++index) {
        Offset header = resources.sectionTable + SectionHeaderSize * index;
        auto virtualAddress = DoubleWord(file, header + 12);
        auto rawSize = DoubleWord(file, header + 16);
        auto rawOffset = DoubleWord(file, header + 20);
        if (!virtualAddress || !rawSize || !rawOffset)
            return std::nullopt;
        // Only addresses within a section's raw data size match. For example, a section at 0x2000
        // with 0x800 raw bytes at file offset 0x600 maps 0x2100 to file offset 0x700, giving the
        // 0x700 bytes up to 0xE00.
        if (address < *virtualAddress || address - *virtualAddress >= *rawSize)
            continue;
        Offset start = Offset { *rawOffset } + (address - *virtualAddress);
        Offset end = Offset { *rawOffset } + *rawSize;
        // Data placed past the end of the file gives nothing rather than an empty slice.
        if (start >= file.size())
            return std::nullopt;
        return Slice(file, start, end - start);
    }
    return std::nullopt;
}

bool VisitDirectory(std::string_view tree, Offset directory, std::function<bool(std::uint32_t name, std::uint32_t target)> const& visitor)
{
    // A directory's 16-byte header keeps the named-entry count at 12 and the numbered-entry count
    // at 14; the 8-byte entries follow it.
    auto namedCount = Word(tree, directory + 12);
    auto numberedCount = Word(tree, directory + 14);
    if (!namedCount || !numberedCount)
        return false;
    // The count may claim more entries than the bytes hold; the walk ends where they do.
    Offset count = Offset { *namedCount } + *numberedCount;
    for (Offset index = 0; index < count; ++index) {
        Offset entry = directory + DirectoryHeaderSize + DirectoryEntrySize * index;
        auto name = DoubleWord(tree, entry);
        auto target = DoubleWord(tree, entry + 4);
        if (!name || !target)
            return false;
        if (!visitor(*name, *target))
            break;
    }
    return true;
}

std::optional<std::uint32_t> DirectoryEntry(std::string_view tree, Offset directory, std::optional<std::uint32_t> number)
{
    std::optional<std::uint32_t> found;
    VisitDirectory(tree, directory, [&](std::uint32_t name, std::uint32_t target) {
        // With no number given, the first entry matches, whatever its name field holds.
        if (number && name != *number)
            return true;
        found = target;
        return false;
    });
    return found;
}

std::optional<Offset> Subdirectory(std::uint32_t target)
{
    if (!(target & SubdirectoryBit))
        return std::nullopt;
    return target & ~SubdirectoryBit;
}

std::optional<ResourceData> FirstLanguageData(PortableResources const& resources, std::uint32_t nameTarget)
{
    auto languages = Subdirectory(nameTarget);
    if (!languages)
        return std::nullopt;
    // Only the first language entry is taken, and one that leads to another directory instead of
    // data is rejected.
    auto leaf = DirectoryEntry(resources.tree, *languages, std::nullopt);
    if (!leaf || Subdirectory(*leaf))
        return std::nullopt;
    // A data entry holds the image address of the bytes and their size. The size is kept even when
    // the section holds fewer bytes, so Whole can tell the difference.
    auto address = DoubleWord(resources.tree, *leaf);
    auto size = DoubleWord(resources.tree, Offset { *leaf } + 4);
    if (!address || !size)
        return std::nullopt;
    auto data = BytesAtAddress(resources, *address);
    if (!data)
        return std::nullopt;
    return ResourceData { Slice(*data, 0, *size), *size };
}

std::optional<ResourceData> FindPortableResource(PortableResources const& resources, std::uint32_t type, std::optional<std::uint32_t> name)
{
    auto typeTarget = DirectoryEntry(resources.tree, 0, type);
    if (!typeTarget)
        return std::nullopt;
    auto names = Subdirectory(*typeTarget);
    if (!names)
        return std::nullopt;
    auto nameTarget = DirectoryEntry(resources.tree, *names, name);
    if (!nameTarget)
        return std::nullopt;
    return FirstLanguageData(resources, *nameTarget);
}

// ---- 16-bit programs ----

std::optional<SegmentedResources> OpenSegmentedResources(std::string_view file, Offset header)
{
    if (Slice(file, header, 2) != "NE")
        return std::nullopt;
    // Both table offsets are relative to the NE header.
    auto tableOffset = Word(file, header + 0x24);
    auto residentNamesOffset = Word(file, header + 0x26);
    // The resource table is empty when the next table starts where it does.
    if (!tableOffset || !residentNamesOffset || *tableOffset == *residentNamesOffset)
        return std::nullopt;
    Offset table = header + *tableOffset;
    auto alignShift = Word(file, table);
    // The shift is applied to 16-bit unit counts held in a 64-bit Offset; below 32, the largest
    // result, 0xFFFF shifted by 31, cannot overflow.
    if (!alignShift || *alignShift >= 32)
        return std::nullopt;
    return SegmentedResources { file, table, *alignShift };
}

std::optional<SegmentedType> FindSegmentedType(SegmentedResources const& resources, std::uint16_t typeNumber)
{
    // Every type record takes at least eight bytes, so the walk ends at the file's end.
    for (Offset type = resources.table + 2;;) {
        auto number = Word(resources.file, type);
        auto count = Word(resources.file, type + 2);
        // Type number zero ends the table. A type record holds the number, the count and four more
        // bytes, followed by its twelve-byte name records.
        if (!number || *number == 0 || !count)
            return std::nullopt;
        Offset names = type + SegmentedTypeHeaderSize;
        if (*number == typeNumber)
            return SegmentedType { names, *count };
        type = names + SegmentedNameSize * *count;
    }
}

bool VisitSegmentedNames(SegmentedResources const& resources, SegmentedType type,
    std::function<bool(std::uint16_t name, ResourceData const& data)> const& visitor)
{
    for (Offset index = 0; index < type.count; ++index) {
        Offset record = type.names + SegmentedNameSize * index;
        auto units = Word(resources.file, record);
        auto length = Word(resources.file, record + 2);
        auto name = Word(resources.file, record + 6);
        if (!units || !length || !name)
            return false;
        // Offset and length are counted in alignment units: with a shift of 4, an offset of 0x10
        // units starts at byte 0x100, and a length of 3 units covers 48 bytes.
        Offset size = Offset { *length } << resources.alignShift;
        ResourceData data { Slice(resources.file, Offset { *units } << resources.alignShift, size), size };
        if (!visitor(*name, data))
            break;
    }
    return true;
}

}
