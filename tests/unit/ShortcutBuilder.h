#pragma once

// Shortcut files built byte by byte in the layout Windows writes: for the shortcut
// reader's tests and its fuzzer's seeds. Each part is optional, and the offsets of the
// size fields are kept so that a test can break them.

#include "WindowsProgramBuilder.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::testing {

// UTF-16 little-endian bytes of a text given as UTF-16 code units.
inline std::string Utf16Bytes(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

struct WindowsShortcut {
    std::uint32_t flags { 0 };  // added to the flags of the parts given
    std::string idList;         // the item list's bytes; empty: none
    // Link information: a local path (ANSI bytes, then Unicode when given), or a share.
    std::optional<std::string> localBasePath;
    std::optional<std::string> localBasePathUnicode;  // UTF-16 bytes, header of 0x24
    std::string pathSuffix;
    std::optional<std::string> networkName;
    // The texts by their flag (0x4 description ... 0x40 icon), stored bytes as given:
    // ANSI, or UTF-16 when unicode is set.
    bool unicode { false };
    std::vector<std::pair<std::uint32_t, std::string>> strings;
    std::vector<std::string> extraBlocks;  // each block's bytes after its size
    std::int32_t iconIndex { 0 };
    std::uint32_t showCommand { 1 };
    std::uint16_t hotKey { 0 };
};

struct BuiltShortcut {
    std::string file;
    // Where size and offset fields are: "idlist", "linkinfo", "linkinfo-header", "volume",
    // "base-path", "base-path-unicode", "suffix", "suffix-unicode", "network",
    // "network-name", "string0"..., "extra0"...; and "end-of-strings", where the texts end.
    std::map<std::string, std::size_t> fields;
};

inline BuiltShortcut BuildShortcut(WindowsShortcut const& shortcut)
{
    BuiltShortcut built;
    std::string& file = built.file;
    std::uint32_t flags = shortcut.flags | (shortcut.unicode ? 0x80u : 0u);
    WriteNumber(file, 0, 0x4C, 4);
    WriteText(file, 4, std::string_view("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16));
    WriteNumber(file, 56, static_cast<std::uint32_t>(shortcut.iconIndex), 4);
    WriteNumber(file, 60, shortcut.showCommand, 4);
    WriteNumber(file, 64, shortcut.hotKey, 2);
    WriteNumber(file, 75, 0, 1);
    if (!shortcut.idList.empty()) {
        flags |= 0x1;
        built.fields["idlist"] = file.size();
        WriteNumber(file, file.size(), shortcut.idList.size(), 2);
        file += shortcut.idList;
    }
    if (shortcut.localBasePath || shortcut.networkName) {
        flags |= 0x2;
        std::size_t start = file.size();
        std::uint32_t headerSize = shortcut.localBasePathUnicode ? 0x24 : 0x1C;
        std::string info(headerSize, '\0');
        std::uint32_t infoFlags = 0;
        // Puts bytes at the end and their offset into the field; gives where they start.
        auto place = [&](std::size_t field, std::string const& bytes, std::string const& name) {
            std::size_t offset = info.size();
            WriteNumber(info, field, offset, 4);
            built.fields[name] = start + field;
            info += bytes;
            return start + offset;
        };
        if (shortcut.localBasePath) {
            infoFlags |= 0x1;
            // A fixed drive's volume with the label "DATA".
            std::string volume;
            WriteNumber(volume, 0, 0x15, 4);
            WriteNumber(volume, 4, 3, 4);
            WriteNumber(volume, 8, 0x1234ABCD, 4);
            WriteNumber(volume, 12, 0x10, 4);
            volume += std::string("DATA", 5);
            place(12, volume, "volume");
            place(16, *shortcut.localBasePath + '\0', "base-path");
        }
        if (shortcut.networkName) {
            infoFlags |= 0x2;
            std::string network;
            WriteNumber(network, 4, 0x2, 4);
            WriteNumber(network, 8, 0x14, 4);
            WriteNumber(network, 16, 0x20000, 4);
            network += *shortcut.networkName + '\0';
            WriteNumber(network, 0, network.size(), 4);
            built.fields["network-name"] = place(20, network, "network") + 8;
        }
        place(24, shortcut.pathSuffix + '\0', "suffix");
        if (shortcut.localBasePathUnicode) {
            place(28, *shortcut.localBasePathUnicode + std::string(2, '\0'), "base-path-unicode");
            place(32, Utf16Bytes(u"") + std::string(2, '\0'), "suffix-unicode");
        }
        WriteNumber(info, 0, info.size(), 4);
        WriteNumber(info, 4, headerSize, 4);
        WriteNumber(info, 8, infoFlags, 4);
        built.fields["linkinfo"] = start;
        built.fields["linkinfo-header"] = start + 4;
        file += info;
    }
    for (std::size_t index = 0; index < shortcut.strings.size(); ++index) {
        auto const& [flag, bytes] = shortcut.strings[index];
        flags |= flag;
        built.fields["string" + std::to_string(index)] = file.size();
        WriteNumber(file, file.size(), bytes.size() / (shortcut.unicode ? 2 : 1), 2);
        file += bytes;
    }
    built.fields["end-of-strings"] = file.size();
    for (std::size_t index = 0; index < shortcut.extraBlocks.size(); ++index) {
        built.fields["extra" + std::to_string(index)] = file.size();
        WriteNumber(file, file.size(), shortcut.extraBlocks[index].size() + 4, 4);
        file += shortcut.extraBlocks[index];
    }
    WriteNumber(file, file.size(), 0, 4);
    WriteNumber(file, 20, flags, 4);
    return built;
}

// A shortcut as Windows writes one to C:\Program Files\App\app.exe: an item list, the
// link information in ANSI, then a description, relative path, working folder and icon
// in Unicode, and an extra block.
inline WindowsShortcut ProgramFilesShortcut()
{
    WindowsShortcut shortcut;
    shortcut.idList = std::string("\x14\x00\x1F\x50\xE0\x4F\xD0\x20\xEA\x3A\x69\x10\xA2\xD8\x08\x00\x2B\x30\x30\x9D\x00\x00", 22);
    shortcut.localBasePath = "C:\\Program Files\\App\\app.exe";
    shortcut.unicode = true;
    shortcut.strings = {
        { 0x4, Utf16Bytes(u"Demo") },
        { 0x8, Utf16Bytes(u"..\\..\\..\\Program Files\\App\\app.exe") },
        { 0x10, Utf16Bytes(u"C:\\Program Files\\App") },
        { 0x40, Utf16Bytes(u"C:\\Program Files\\App\\app.ico") },
    };
    std::string block;
    WriteNumber(block, 0, 0xA0000003, 4);
    block += std::string(0x5C, 'k');
    shortcut.extraBlocks = { block };
    return shortcut;
}

}
