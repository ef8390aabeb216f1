#include "host/ScriptPayload.h"

#include "host/PayloadFormat.h"
#include "platform/ReadableFile.h"

#include <algorithm>
#include <cstring>

namespace velmora {

namespace {

std::uint32_t DecodeUint32(char const* bytes)
{
    auto byte = [bytes](int index) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

void EncodeUint32(std::uint32_t value, char* bytes)
{
    for (int index = 0; index < 4; ++index)
        bytes[index] = static_cast<char>((value >> (8 * index)) & 0xFF);
}

bool ReadExactly(ReadableFile& file, std::uint64_t offset, char* buffer, std::size_t length)
{
    return file.ReadAt(offset, buffer, length) == length;
}

}

void Unscramble(std::span<char> buffer)
{
    std::uint8_t key = payload::StartKey;
    for (std::size_t index = 1; index < buffer.size(); ++index) {
        buffer[index] = static_cast<char>(static_cast<std::uint8_t>(buffer[index]) ^ key);
        key = static_cast<std::uint8_t>(key + (key < payload::Threshold ? payload::FirstStep : payload::SecondStep));
    }
}

void SplitPayloadBlock(std::string_view block, std::vector<std::string>& lines)
{
    std::size_t start = 0;
    do {
        std::size_t end = block.find('\0', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(block.substr(start));
            return;
        }
        lines.emplace_back(block.substr(start, end - start));
        start = end + 1;
    } while (start < block.size());
}

namespace {

// Where the payload starts, from the closing header's length field.
std::optional<std::uint64_t> PayloadStart(ReadableFile& file)
{
    std::uint64_t const fileSize = file.Size();
    if (fileSize < payload::LengthFieldFromEnd)
        return std::nullopt;
    char field[4];
    if (!ReadExactly(file, fileSize - payload::LengthFieldFromEnd, field, sizeof field))
        return std::nullopt;
    std::uint32_t const payloadLength = DecodeUint32(field);
    // A length beyond the file puts the start before the file's first byte.
    if (payloadLength > fileSize)
        return std::nullopt;
    return payloadLength == 0 ? payload::DefaultStart : fileSize - payloadLength;
}

std::optional<std::string> ReadHeaderAt(ReadableFile& file, std::uint64_t start)
{
    std::string header(payload::HeaderSize, '\0');
    if (!ReadExactly(file, start, header.data(), header.size()))
        return std::nullopt;
    Unscramble(header);
    return header;
}

}

std::optional<std::string> ReadPayloadHeader(ReadableFile& file)
{
    auto start = PayloadStart(file);
    return start ? ReadHeaderAt(file, *start) : std::nullopt;
}

std::optional<std::vector<std::string>> ReadPayloadScript(ReadableFile& file)
{
    std::uint64_t const fileSize = file.Size();
    auto start = PayloadStart(file);
    // The header is read, but what it says is not used.
    if (!start || !ReadHeaderAt(file, *start))
        return std::nullopt;
    std::uint64_t position = *start + payload::HeaderSize;

    std::vector<std::string> lines;
    bool scriptBlockRead = false;
    std::string block;
    while (fileSize - position >= payload::BlockHeaderSize) {
        char blockHeader[payload::BlockHeaderSize];
        if (!ReadExactly(file, position, blockHeader, sizeof blockHeader))
            break;
        position += sizeof blockHeader;
        std::uint32_t const type = DecodeUint32(blockHeader);
        if (type == payload::EndBlock)
            break;
        // Any other type is a header on its own: its size does not skip anything.
        if (type != payload::ScriptBlock)
            continue;
        std::uint32_t const size = DecodeUint32(blockHeader + 4);
        // A block cut short by the end of the file is not run in part: it ends the chain.
        if (size > fileSize - position)
            break;
        block.resize(size);
        if (!ReadExactly(file, position, block.data(), size))
            break;
        position += size;
        Unscramble(block);
        SplitPayloadBlock(block, lines);
        scriptBlockRead = true;
    }
    if (!scriptBlockRead)
        return std::nullopt;
    return lines;
}

std::optional<std::string> ReadPlainText(ReadableFile& file)
{
    std::string content;
    char buffer[65536];
    while (std::size_t count = file.ReadAt(content.size(), buffer, sizeof buffer)) {
        if (std::memchr(buffer, '\0', count))
            return std::nullopt;
        content.append(buffer, count);
    }
    return content;
}

std::string EncodeBlockHeader(std::uint32_t type, std::uint32_t size)
{
    std::string header(payload::BlockHeaderSize, '\0');
    EncodeUint32(type, header.data());
    EncodeUint32(size, header.data() + 4);
    return header;
}

std::string EncodePayloadHeader(std::string_view packingDate, std::string_view packer)
{
    std::string header(payload::HeaderSize, '\0');
    auto place = [&header](std::string_view text, std::size_t offset, std::size_t room) {
        std::copy_n(text.begin(), std::min(text.size(), room), header.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    place(payload::Magic, payload::MagicOffset, payload::MagicSize);
    EncodeUint32(payload::FormatVersion, header.data() + payload::VersionOffset);
    place(packingDate, payload::DateOffset, payload::DateSize);
    place(packer, payload::PackerOffset, payload::PackerSize);
    Unscramble(header);
    return header;
}

std::string BuildPayload(std::vector<std::string> const& lines, std::string_view packingDate, std::string_view packer)
{
    std::string text;
    for (std::string const& line : lines) {
        text += line;
        text += '\0';
    }
    Unscramble(text);
    std::uint32_t const textSize = static_cast<std::uint32_t>(text.size());
    std::uint32_t const payloadLength = static_cast<std::uint32_t>(
        payload::HeaderSize + payload::BlockHeaderSize + text.size() + payload::BlockHeaderSize);
    return EncodePayloadHeader(packingDate, packer) + EncodeBlockHeader(payload::ScriptBlock, textSize) + text
        + EncodeBlockHeader(payload::EndBlock, payloadLength);
}

}
