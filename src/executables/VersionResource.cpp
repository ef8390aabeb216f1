#include "executables/VersionResource.h"

#include "executables/ExecutableResources.h"

#include "interp/Text.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace velmora {

namespace {

using executable::ByteAt;
using executable::Offset;
using executable::Slice;
using executable::Word;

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

// The text of a string block up to its NUL, never beyond the block.
std::string ValueText(std::string_view data, Block const& block, BlockFormat format)
{
    std::string text;
    if (format == BlockFormat::Narrow) {
        for (Offset position = block.valueStart; position < block.end && ByteAt(data, position) != 0; ++position)
            text += static_cast<char>(ByteAt(data, position));
        return text;
    }
    // The UTF-16 units up to the NUL, never beyond the block; an odd last byte is dropped.
    if (block.valueStart >= block.end)
        return text;
    Offset position = block.valueStart;
    while (position < block.end && block.end - position >= 2 && *Word(data, position) != 0)
        position += 2;
    return Utf16ToUtf8(data.substr(block.valueStart, position - block.valueStart));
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

// ---- Where the version data is ----

constexpr std::uint16_t VersionResourceName = 1;

std::optional<std::string_view> PortableVersionData(std::string_view file, Offset header)
{
    auto resources = executable::OpenPortableResources(file, header);
    if (!resources)
        return std::nullopt;
    auto data = executable::FindPortableResource(*resources, executable::VersionType, VersionResourceName);
    if (!data)
        return std::nullopt;
    return data->available;
}

std::optional<std::string_view> SegmentedVersionData(std::string_view file, Offset header)
{
    using executable::NumberedBit;
    auto resources = executable::OpenSegmentedResources(file, header);
    if (!resources)
        return std::nullopt;
    auto type = executable::FindSegmentedType(*resources, NumberedBit | executable::VersionType);
    if (!type)
        return std::nullopt;
    std::optional<std::string_view> found;
    executable::VisitSegmentedNames(*resources, *type, [&](std::uint16_t name, executable::ResourceData const& data) {
        if (name != (NumberedBit | VersionResourceName))
            return true;
        // The size is rounded up to the alignment and may run past the end.
        if (!data.available.empty())
            found = data.available;
        return false;
    });
    return found;
}

}

VersionRecord ReadVersionInfo(std::string_view file)
{
    VersionRecord record;
    auto headerOffset = executable::NewHeaderOffset(file);
    if (!headerOffset) {
        record.type = NoHeaderOffsetType;
        return record;
    }
    switch (file[static_cast<std::size_t>(*headerOffset)]) {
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
