#include "system/VersionResource.h"

#include "interp/Text.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace velmora {

namespace {

// Offsets are 64-bit so that a 32-bit offset plus a 32-bit size never wraps.
using Offset = std::uint64_t;

constexpr Offset HeaderOffsetField = 60;

bool Holds(std::string_view bytes, Offset offset, Offset size)
{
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
    return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
}

constexpr Offset AlignToFour(Offset offset)
{
    return (offset + 3) & ~Offset { 3 };
}

// ---- The version block tree ----
//
// Each block is: length, value length, (32-bit only: value type), key up to its NUL,
// padding to four bytes, value, padding, child blocks up to the length. Alignment counts
// from the start of the version data, as in the copy the system hands out.

enum class BlockFormat {
    Wide,    // 32-bit programs: UTF-16 keys and texts
    Narrow,  // 16-bit programs: 8-bit keys and texts
};

struct Block {
    std::string_view key;  // without its NUL, as stored
    std::uint16_t valueLength { 0 };
    Offset valueStart { 0 };
    Offset valueBytes { 0 };
    Offset childrenStart { 0 };
    Offset end { 0 };
};

std::optional<Block> ReadBlock(std::string_view data, Offset start, Offset limit, BlockFormat format)
{
    bool wide = format == BlockFormat::Wide;
    Offset headerSize = wide ? 6 : 4;
    if (start > limit || limit - start < headerSize)
        return std::nullopt;
    auto length = Word(data, start);
    auto valueLength = Word(data, start + 2);
    if (!length || !valueLength || *length < headerSize || *length > limit - start)
        return std::nullopt;
    Block block;
    block.end = start + *length;
    block.valueLength = *valueLength;

    Offset unit = wide ? 2 : 1;
    Offset keyStart = start + headerSize;
    Offset keyEnd = keyStart;
    for (;;) {
        if (block.end - keyEnd < unit)
            return std::nullopt;  // the key never ends inside its block
        if (ByteAt(data, keyEnd) == 0 && (!wide || ByteAt(data, keyEnd + 1) == 0))
            break;
        keyEnd += unit;
    }
    block.key = Slice(data, keyStart, keyEnd - keyStart);
    block.valueStart = AlignToFour(keyEnd + unit);
    // A 32-bit text value counts characters, everything else counts bytes.
    bool text = wide && Word(data, start + 4) == 1;
    block.valueBytes = Offset { *valueLength } * (text ? 2 : 1);
    block.childrenStart = AlignToFour(block.valueStart + block.valueBytes);
    return block;
}

bool KeyIs(std::string_view key, std::string_view name, BlockFormat format)
{
    if (format == BlockFormat::Narrow)
        return EqualIgnoringCase(key, name);
    if (key.size() != 2 * name.size())
        return false;
    for (std::size_t index = 0; index < name.size(); ++index) {
        if (key[2 * index + 1] != '\0' || UpperCaseLetter(key[2 * index]) != UpperCaseLetter(name[index]))
            return false;
    }
    return true;
}

std::optional<Block> FindChild(std::string_view data, Block const& parent, std::string_view name, BlockFormat format)
{
    Offset position = parent.childrenStart;
    // Every block is at least four bytes long, so the walk ends within the parent.
    while (position < parent.end) {
        auto child = ReadBlock(data, position, parent.end, format);
        if (!child)
            return std::nullopt;
        if (KeyIs(child->key, name, format))
            return child;
        position = AlignToFour(child->end);
    }
    return std::nullopt;
}

std::optional<Block> FindBlock(std::string_view data, std::initializer_list<std::string_view> path, BlockFormat format)
{
    auto block = ReadBlock(data, 0, data.size(), format);
    for (std::string_view name : path) {
        if (!block)
            break;
        block = FindChild(data, *block, name, format);
    }
    return block;
}

void AppendUtf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr std::uint32_t ReplacementCharacter = 0xFFFD;

// The text of a string block up to its NUL, never beyond the block.
std::string ValueText(std::string_view data, Block const& block, BlockFormat format)
{
    std::string text;
    if (format == BlockFormat::Narrow) {
        for (Offset position = block.valueStart; position < block.end && ByteAt(data, position) != 0; ++position)
            text += static_cast<char>(ByteAt(data, position));
        return text;
    }
    Offset position = block.valueStart;
    auto nextUnit = [&]() -> std::uint16_t {
        if (position >= block.end || block.end - position < 2)
            return 0;
        auto unit = *Word(data, position);
        position += 2;
        return unit;
    };
    for (std::uint16_t unit = nextUnit(); unit != 0; unit = nextUnit()) {
        if (unit >= 0xD800 && unit < 0xDC00) {
            Offset afterHigh = position;
            std::uint16_t low = nextUnit();
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(text, 0x10000 + ((unit - 0xD800u) << 10) + (low - 0xDC00u));
                continue;
            }
            position = afterHigh;  // a lone half: the next unit is read on its own
            AppendUtf8(text, ReplacementCharacter);
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            AppendUtf8(text, ReplacementCharacter);
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

std::string HexadecimalWord(std::uint16_t value)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4)
        text += digits[static_cast<std::size_t>(value >> shift & 0xF)];
    return text;
}

// The seven strings, looked up in the string table of the first translation.
void ReadVersionStrings(std::string_view data, BlockFormat format, VersionRecord& record)
{
    auto translation = FindBlock(data, { "VarFileInfo", "Translation" }, format);
    if (!translation || translation->valueBytes < 4 || translation->valueStart > translation->end
        || translation->end - translation->valueStart < 4)
        return;
    std::uint16_t language = *Word(data, translation->valueStart);
    std::uint16_t codePage = *Word(data, translation->valueStart + 2);
    std::string table = HexadecimalWord(language) + HexadecimalWord(codePage);

    struct Field {
        std::string_view name;
        std::string VersionRecord::* member;
    };
    constexpr std::array<Field, 7> fields { {
        { "CompanyName", &VersionRecord::companyName },
        { "OriginalFilename", &VersionRecord::originalFilename },
        { "FileVersion", &VersionRecord::fileVersion },
        { "ProductName", &VersionRecord::productName },
        { "FileDescription", &VersionRecord::fileDescription },
        { "ProductVersion", &VersionRecord::productVersion },
        { "LegalCopyright", &VersionRecord::legalCopyright },
    } };
    for (Field const& field : fields) {
        auto value = FindBlock(data, { "StringFileInfo", table, field.name }, format);
        if (value && value->valueLength > 0)
            record.*field.member = ValueText(data, *value, format);
    }
}

// ---- 32-bit programs ----

constexpr std::uint32_t ResourceTypeVersion = 16;
constexpr std::uint32_t VersionResourceName = 1;
constexpr std::uint32_t ResourceSubdirectoryBit = 0x80000000;
constexpr std::uint32_t ResourceDirectoryIndex = 2;

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

// The file bytes behind an address of the loaded image, up to the end of its section's data.
std::optional<std::string_view> BytesAtAddress(std::string_view file, Offset sectionTable, std::uint16_t sectionCount, std::uint32_t address)
{
    for (Offset index = 0; index < sectionCount; ++index) {
        Offset header = sectionTable + 40 * index;
        auto virtualAddress = DoubleWord(file, header + 12);
        auto rawSize = DoubleWord(file, header + 16);
        auto rawOffset = DoubleWord(file, header + 20);
        if (!virtualAddress || !rawSize || !rawOffset)
            return std::nullopt;
        if (address < *virtualAddress || address - *virtualAddress >= *rawSize)
            continue;
        Offset start = Offset { *rawOffset } + (address - *virtualAddress);
        Offset end = Offset { *rawOffset } + *rawSize;
        if (start >= file.size())
            return std::nullopt;
        end = std::min<Offset>(end, file.size());
        return Slice(file, start, end - start);
    }
    return std::nullopt;
}

// The raw data field of the directory entry with the given number, or of the first entry.
std::optional<std::uint32_t> DirectoryEntry(std::string_view resources, Offset directory, std::optional<std::uint32_t> number)
{
    auto namedCount = Word(resources, directory + 12);
    auto numberedCount = Word(resources, directory + 14);
    if (!namedCount || !numberedCount)
        return std::nullopt;
    Offset count = Offset { *namedCount } + *numberedCount;
    for (Offset index = 0; index < count; ++index) {
        Offset entry = directory + 16 + 8 * index;
        auto name = DoubleWord(resources, entry);
        auto target = DoubleWord(resources, entry + 4);
        if (!name || !target)
            return std::nullopt;
        if (!number || *name == *number)
            return target;
    }
    return std::nullopt;
}

// Type, name, language: the tree has exactly three levels, so it is walked three steps
// and never followed further, whatever its offsets point at.
std::optional<std::string_view> PortableVersionData(std::string_view file, Offset header)
{
    if (Slice(file, header, 4) != std::string_view("PE\0\0", 4))
        return std::nullopt;
    Offset fileHeader = header + 4;
    auto sectionCount = Word(file, fileHeader + 2);
    auto optionalHeaderSize = Word(file, fileHeader + 16);
    if (!sectionCount || !optionalHeaderSize)
        return std::nullopt;
    Offset optionalHeader = fileHeader + 20;
    Offset sectionTable = optionalHeader + *optionalHeaderSize;

    auto magic = Word(file, optionalHeader);
    Offset countField;
    if (magic == 0x10B)
        countField = 92;
    else if (magic == 0x20B)
        countField = 108;
    else
        return std::nullopt;
    auto directoryCount = DoubleWord(file, optionalHeader + countField);
    Offset resourceField = countField + 4 + 8 * ResourceDirectoryIndex;
    if (!directoryCount || *directoryCount <= ResourceDirectoryIndex || resourceField + 8 > *optionalHeaderSize)
        return std::nullopt;
    auto resourceAddress = DoubleWord(file, optionalHeader + resourceField);
    if (!resourceAddress || *resourceAddress == 0)
        return std::nullopt;
    auto resources = BytesAtAddress(file, sectionTable, *sectionCount, *resourceAddress);
    if (!resources)
        return std::nullopt;

    auto types = DirectoryEntry(*resources, 0, ResourceTypeVersion);
    if (!types || !(*types & ResourceSubdirectoryBit))
        return std::nullopt;
    auto names = DirectoryEntry(*resources, *types & ~ResourceSubdirectoryBit, VersionResourceName);
    if (!names || !(*names & ResourceSubdirectoryBit))
        return std::nullopt;
    auto language = DirectoryEntry(*resources, *names & ~ResourceSubdirectoryBit, std::nullopt);
    if (!language || (*language & ResourceSubdirectoryBit))
        return std::nullopt;
    auto dataAddress = DoubleWord(*resources, *language);
    auto dataSize = DoubleWord(*resources, Offset { *language } + 4);
    if (!dataAddress || !dataSize)
        return std::nullopt;
    auto data = BytesAtAddress(file, sectionTable, *sectionCount, *dataAddress);
    if (!data)
        return std::nullopt;
    return data->substr(0, *dataSize);
}

// ---- 16-bit programs ----

constexpr std::uint16_t NumberedBit = 0x8000;

std::optional<std::string_view> SegmentedVersionData(std::string_view file, Offset header)
{
    if (Slice(file, header, 2) != "NE")
        return std::nullopt;
    auto tableOffset = Word(file, header + 0x24);
    auto residentNamesOffset = Word(file, header + 0x26);
    // The resource table is empty when the next table starts where it does.
    if (!tableOffset || !residentNamesOffset || *tableOffset == *residentNamesOffset)
        return std::nullopt;
    Offset table = header + *tableOffset;
    auto alignShift = Word(file, table);
    if (!alignShift || *alignShift >= 32)
        return std::nullopt;
    // Every type record takes at least eight bytes, so the walk ends at the file's end.
    for (Offset type = table + 2;;) {
        auto typeNumber = Word(file, type);
        auto count = Word(file, type + 2);
        if (!typeNumber || *typeNumber == 0 || !count)
            return std::nullopt;
        Offset names = type + 8;
        if (*typeNumber == (NumberedBit | ResourceTypeVersion)) {
            for (Offset index = 0; index < *count; ++index) {
                Offset entry = names + 12 * index;
                auto units = Word(file, entry);
                auto length = Word(file, entry + 2);
                auto number = Word(file, entry + 6);
                if (!units || !length || !number)
                    return std::nullopt;
                if (*number != (NumberedBit | VersionResourceName))
                    continue;
                Offset start = Offset { *units } << *alignShift;
                if (start >= file.size())
                    return std::nullopt;
                // The length is rounded up to the alignment and may run past the end.
                return Slice(file, start, Offset { *length } << *alignShift);
            }
            return std::nullopt;
        }
        type = names + 12 * Offset { *count };
    }
}

}

VersionRecord ReadVersionInfo(std::string_view file)
{
    VersionRecord record;
    auto headerOffset = DoubleWord(file, HeaderOffsetField);
    if (!headerOffset || !Holds(file, *headerOffset, 2)) {
        record.type = NoHeaderOffsetType;
        return record;
    }
    switch (file[*headerOffset]) {
    case 'N':
        record.type = "NE";
        if (auto data = SegmentedVersionData(file, *headerOffset))
            ReadVersionStrings(*data, BlockFormat::Narrow, record);
        break;
    case 'P':
        record.type = "PE";
        if (auto data = PortableVersionData(file, *headerOffset))
            ReadVersionStrings(*data, BlockFormat::Wide, record);
        break;
    default:
        record.type = UnknownHeaderType;
    }
    return record;
}

VersionRecord ReadVersionInfo(FileSystem& fileSystem, std::string const& path)
{
    auto content = fileSystem.ReadWholeFile(path);
    if (!content) {
        VersionRecord record;
        record.type = UnreadableFileType;
        return record;
    }
    return ReadVersionInfo(*content);
}

}
