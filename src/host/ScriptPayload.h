#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class ReadableFile;

// Scrambles or unscrambles in place: the same operation serves both ways.
void Unscramble(std::span<char> buffer);

// The unscrambled 96-byte header where the file's closing header puts it; nothing when
// the file has no room for one.
std::optional<std::string> ReadPayloadHeader(ReadableFile& file);

// The script lines of a file's payload; nothing when no script block could be read.
// Reads only what the file holds: sizes and lengths are never trusted further.
std::optional<std::vector<std::string>> ReadPayloadScript(ReadableFile& file);

// Appends the lines of one unscrambled script block: every NUL ends a line.
void SplitPayloadBlock(std::string_view block, std::vector<std::string>& lines);

// The whole file when it holds no NUL byte; nothing for anything else.
std::optional<std::string> ReadPlainText(ReadableFile& file);

// The pieces a packer writes.
std::string EncodeBlockHeader(std::uint32_t type, std::uint32_t size);
std::string EncodePayloadHeader(std::string_view packingDate, std::string_view packer);
// The whole payload for these lines, to be appended to a program. The lines must hold no
// NUL byte and their total must fit a 32-bit size; the caller checks both.
std::string BuildPayload(std::vector<std::string> const& lines, std::string_view packingDate, std::string_view packer);

}
