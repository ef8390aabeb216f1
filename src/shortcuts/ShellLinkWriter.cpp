#include "shortcuts/ShellLinkWriter.h"

#include "platform/TextEncoding.h"
#include "shortcuts/ShellLinkFormat.h"

#include <cstddef>
#include <limits>

namespace velmora {

namespace {

using namespace shelllink;

void PutNumber(std::string& bytes, std::size_t offset, std::uint32_t value, int width)
{
    for (int index = 0; index < width; ++index)
        bytes[offset + static_cast<std::size_t>(index)] = static_cast<char>(value >> (8 * index) & 0xFF);
}

void AppendNumber(std::string& bytes, std::uint32_t value, int width)
{
    bytes.resize(bytes.size() + static_cast<std::size_t>(width));
    PutNumber(bytes, bytes.size() - static_cast<std::size_t>(width), value, width);
}

// The link information of a local path, with a volume of a fixed drive, an empty common
// suffix and both paths also in Unicode.
std::string LinkInfo(std::string const& target)
{
    std::string ansi = BytesToWindows1252(target);
    std::string unicode = BytesToUtf16(target);
    std::uint32_t volume = InfoHeaderSizeUnicode;
    std::uint32_t volumeSize = VolumeIdFixedSize + 1;
    std::uint32_t basePath = volume + volumeSize;
    std::uint32_t suffix = basePath + static_cast<std::uint32_t>(ansi.size()) + 1;
    std::uint32_t basePathUnicode = suffix + 1;
    std::uint32_t suffixUnicode = basePathUnicode + static_cast<std::uint32_t>(unicode.size()) + 2;
    std::uint32_t size = suffixUnicode + 2;

    std::string info;
    for (std::uint32_t value : { size, InfoHeaderSizeUnicode, std::uint32_t { VolumeIdAndLocalBasePath }, volume, basePath, std::uint32_t { 0 }, suffix, basePathUnicode, suffixUnicode })
        AppendNumber(info, value, 4);
    // The volume: its size, drive type, serial number, the offset of its empty label.
    for (std::uint32_t value : { volumeSize, FixedDrive, std::uint32_t { 0 }, VolumeIdFixedSize })
        AppendNumber(info, value, 4);
    info += '\0';
    info += ansi;
    info += '\0';
    info += '\0';
    info += unicode;
    info.append(4, '\0');
    return info;
}

}

std::optional<std::string> ShellLinkWriter::Write(ShellLink const& link)
{
    if (link.target.find('\0') != std::string::npos)
        return std::nullopt;
    std::string bytes(HeaderSize, '\0');
    PutNumber(bytes, 0, HeaderSize, 4);
    bytes.replace(4, ClassIdentifier.size(), ClassIdentifier);
    std::uint32_t flags = IsUnicode;
    if (!link.target.empty()) {
        flags |= HasLinkInfo;
        bytes += LinkInfo(link.target);
    }

    for (auto const& string : StringFields) {
        std::string const& text = link.*string.member;
        if (text.empty())
            continue;
        std::string unicode = BytesToUtf16(text);
        if (unicode.size() / 2 > std::numeric_limits<std::uint16_t>::max())
            return std::nullopt;
        flags |= string.flag;
        AppendNumber(bytes, static_cast<std::uint32_t>(unicode.size() / 2), 2);
        bytes += unicode;
    }
    // The terminal block: no extra data.
    AppendNumber(bytes, 0, 4);

    PutNumber(bytes, FlagsField, flags, 4);
    PutNumber(bytes, IconIndexField, static_cast<std::uint32_t>(link.iconIndex), 4);
    PutNumber(bytes, ShowCommandField, link.showCommand, 4);
    PutNumber(bytes, HotKeyField, link.hotKey, 2);
    return bytes;
}

}
