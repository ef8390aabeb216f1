#include "shortcuts/ShellLinkReader.h"

#include "executables/ExecutableResources.h"
#include "platform/TextEncoding.h"
#include "shortcuts/ShellLinkFormat.h"

namespace velmora {

namespace {

using executable::DoubleWord;
using executable::Holds;
using executable::Offset;
using executable::Slice;
using executable::Word;
using namespace shelllink;

// A NUL-terminated text at an offset inside part, as ANSI (one byte a character) or
// Unicode (two); nothing when the offset is outside the part or no NUL ends the text
// inside it.
std::optional<std::string> TerminatedText(std::string_view part, Offset offset, bool unicode)
{
    Offset width = unicode ? 2 : 1;
    for (Offset end = offset; Holds(part, end, width); end += width) {
        bool terminator = unicode ? Word(part, end) == 0 : part[static_cast<std::size_t>(end)] == '\0';
        if (!terminator)
            continue;
        std::string_view text = Slice(part, offset, end - offset);
        return unicode ? Utf16ToUtf8(text) : Windows1252ToUtf8(text);
    }
    return std::nullopt;
}

// The text at the offset stored in a field of part: Unicode when that field is given
// (present and not 0), else ANSI.
std::optional<std::string> PartText(std::string_view part, Offset ansiField, std::optional<Offset> unicodeField)
{
    if (unicodeField) {
        auto offset = DoubleWord(part, *unicodeField);
        if (!offset)
            return std::nullopt;
        if (*offset != 0)
            return TerminatedText(part, *offset, true);
    }
    auto offset = DoubleWord(part, ansiField);
    if (!offset)
        return std::nullopt;
    return TerminatedText(part, *offset, false);
}

// The share of a network link: its own size first, then the offset of its name.
std::optional<std::string> NetworkName(std::string_view info, Offset offset)
{
    auto size = DoubleWord(info, offset);
    if (!size || *size < NetworkFixedSize || !Holds(info, offset, *size))
        return std::nullopt;
    std::string_view network = Slice(info, offset, *size);
    auto nameOffset = DoubleWord(network, NetworkNameField);
    if (!nameOffset)
        return std::nullopt;
    std::optional<Offset> unicodeField;
    if (*nameOffset > NetworkFixedSize)
        unicodeField = NetworkNameUnicodeField;
    return PartText(network, NetworkNameField, unicodeField);
}

// The path the link information gives: the local base path followed by the common
// suffix, or the network share, a backslash and the suffix. Empty when it gives neither;
// nothing when it is malformed.
std::optional<std::string> InfoPath(std::string_view info)
{
    auto headerSize = DoubleWord(info, InfoHeaderSizeField);
    auto flags = DoubleWord(info, InfoFlagsField);
    if (!headerSize || !flags || *headerSize < InfoHeaderSize || *headerSize > info.size())
        return std::nullopt;
    bool unicode = *headerSize >= InfoHeaderSizeUnicode;
    auto field = [&](Offset unicodeField) { return unicode ? std::optional<Offset>(unicodeField) : std::nullopt; };
    std::string suffix;
    if (*flags & (VolumeIdAndLocalBasePath | NetworkLinkAndPathSuffix)) {
        auto text = PartText(info, PathSuffixField, field(PathSuffixUnicodeField));
        if (!text)
            return std::nullopt;
        suffix = *text;
    }
    if (*flags & VolumeIdAndLocalBasePath) {
        auto base = PartText(info, LocalBasePathField, field(LocalBasePathUnicodeField));
        if (!base)
            return std::nullopt;
        return *base + suffix;
    }
    if (*flags & NetworkLinkAndPathSuffix) {
        auto offset = DoubleWord(info, NetworkLinkField);
        auto share = offset ? NetworkName(info, *offset) : std::nullopt;
        if (!share)
            return std::nullopt;
        return suffix.empty() ? *share : *share + "\\" + suffix;
    }
    return std::string {};
}

}

std::optional<ShellLink> ShellLinkReader::Read(std::string_view bytes)
{
    if (DoubleWord(bytes, 0) != HeaderSize || !Holds(bytes, 0, HeaderSize) || Slice(bytes, 4, ClassIdentifier.size()) != ClassIdentifier)
        return std::nullopt;
    std::uint32_t flags = *DoubleWord(bytes, FlagsField);
    ShellLink link;
    link.iconIndex = static_cast<std::int32_t>(*DoubleWord(bytes, IconIndexField));
    link.showCommand = *DoubleWord(bytes, ShowCommandField);
    link.hotKey = *Word(bytes, HotKeyField);

    Offset position = HeaderSize;
    if (flags & HasTargetIdList) {
        auto size = Word(bytes, position);
        if (!size || !Holds(bytes, position + 2, *size))
            return std::nullopt;
        position += 2 + Offset { *size };
    }
    if (flags & HasLinkInfo) {
        auto size = DoubleWord(bytes, position);
        if (!size || *size < InfoHeaderSize || !Holds(bytes, position, *size))
            return std::nullopt;
        auto path = InfoPath(Slice(bytes, position, *size));
        if (!path)
            return std::nullopt;
        if (!(flags & ForceNoLinkInfo))
            link.target = *path;
        position += *size;
    }

    bool unicode = flags & IsUnicode;
    for (auto const& string : StringFields) {
        if (!(flags & string.flag))
            continue;
        auto count = Word(bytes, position);
        Offset length = Offset { count.value_or(0) } * (unicode ? 2 : 1);
        if (!count || !Holds(bytes, position + 2, length))
            return std::nullopt;
        std::string_view text = Slice(bytes, position + 2, length);
        link.*string.member = unicode ? Utf16ToUtf8(text) : Windows1252ToUtf8(text);
        position += 2 + length;
    }

    // Extra data blocks, each led by its size: none may run past the end. The end of the
    // bytes ends them as the terminal block would.
    while (position < bytes.size()) {
        auto size = DoubleWord(bytes, position);
        if (size && *size < ExtraBlockMinimum)
            break;
        if (!size || !Holds(bytes, position, *size))
            return std::nullopt;
        position += *size;
    }

    if (link.target.empty())
        link.target = link.relativePath;
    return link;
}

}
