#include "TestRuntime.h"

#include "host/PayloadFormat.h"
#include "host/RunCycle.h"
#include "host/ScriptLoader.h"
#include "host/ScriptPayload.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::MemoryReadableFile;
using testing::TestRuntime;
using Lines = std::vector<std::string>;

// Crafted programs: a stand-in for the executable, then the payload pieces.
std::string const Executable = std::string("\x7f" "ELF", 4) + std::string(300, 'x');

std::string Scrambled(std::string text)
{
    Unscramble(text);
    return text;
}

std::string Header() { return EncodePayloadHeader("2026-12-15T10:00:00Z", "test"); }
std::string Block(std::string const& text) { return EncodeBlockHeader(payload::ScriptBlock, static_cast<std::uint32_t>(text.size())) + Scrambled(text); }
std::string Raw(std::uint32_t type, std::uint32_t size) { return EncodeBlockHeader(type, size); }

// The executable, the header, the given blocks and a closing header with the right length.
std::string Program(std::string const& blocks, std::uint32_t closingType = payload::EndBlock)
{
    std::string payload = Header() + blocks;
    return Executable + payload + Raw(closingType, static_cast<std::uint32_t>(payload.size() + payload::BlockHeaderSize));
}

using namespace std::string_literals;

struct PayloadCase {
    char const* name;
    std::string file;
    std::optional<Lines> lines;  // nothing: no script block could be read
};

TEST(ReadPayloadScript, CraftedFiles)
{
    std::string const atDefaultStart = std::string(payload::DefaultStart, 'x') + Header() + Block("at 8192\0"s) + Raw(0, 0);
    std::string emptyHeaders;
    for (int index = 0; index < 5000; ++index)
        emptyHeaders += Raw(9, 0);
    std::string emptyBlocks;
    for (int index = 0; index < 5000; ++index)
        emptyBlocks += Block("");

    PayloadCase const cases[] = {
        { "lines end at NULs", Program(Block("INFO one\0INFO two\0"s)), Lines { "INFO one", "INFO two" } },
        { "no NUL after the last line", Program(Block("a\0b"s)), Lines { "a", "b" } },
        { "two NULs are two empty lines", Program(Block("\0\0"s)), Lines { "", "" } },
        { "a block of size 0 is one empty line", Program(Block("")), Lines { "" } },
        { "CR and LF stay in the line", Program(Block("x\r\n\0y\r\0\nz"s)), Lines { "x\r\n", "y\r", "\nz" } },
        { "lines count across blocks", Program(Block("a\0"s) + Block("b") + Block("c\0"s)), Lines { "a", "b", "c" } },
        { "another type is consumed alone; its size skips nothing", Program(Raw(7, 100) + Block("a\0"s)), Lines { "a" } },
        { "a closing header ends the chain", Program(Block("a\0"s) + Raw(0, 0) + Block("b\0"s)), Lines { "a" } },
        { "a length of 0 means the payload starts at 8192", atDefaultStart, Lines { "at 8192" } },
        { "the file ends before a closing header: blocks read so far stay", Program(Block("a\0"s), 5), Lines { "a" } },
        { "thousands of headers of another type", Program(emptyHeaders + Block("a\0"s)), Lines { "a" } },
        { "thousands of empty blocks", Program(emptyBlocks), Lines(5000, "") },
        { "a cut block after a whole one is dropped", Program(Block("a\0"s) + Raw(1, 1000)), Lines { "a" } },
        { "no script block before the closing header", Program(Raw(7, 3)), std::nullopt },
        { "an empty file", "", std::nullopt },
        { "shorter than the length field", "short"s, std::nullopt },
        { "a length larger than the file", Executable + Raw(0, 1u << 20), std::nullopt },
        { "a length of 0 in a file shorter than 8192", Executable + Header() + Block("a") + Raw(0, 0), std::nullopt },
        { "a header cut short", Executable + Header().substr(0, 50) + Raw(0, 66), std::nullopt },
        { "a block running past the end of the file", Program(Raw(1, 1000)), std::nullopt },
        { "a block of 4 GiB", Program(Raw(1, 0xFFFFFFFFu)), std::nullopt },
        { "plain text", "INFO hello\nINFO again\n", std::nullopt },
    };
    for (PayloadCase const& test : cases) {
        MemoryReadableFile file(test.file);
        EXPECT_EQ(ReadPayloadScript(file), test.lines) << test.name;
        // Never more than the file holds, and each byte about once.
        EXPECT_LE(file.bytesRead, test.file.size() + payload::BlockHeaderSize) << test.name;
    }
}

TEST(Unscramble, TheKeySequenceIsPartOfTheFormat)
{
    // Programs packed by any earlier velmora-pack must keep loading: these bytes never change.
    std::string zeros(16, '\0');
    Unscramble(zeros);
    std::string const expected = "\x00\x6B\x78\x85\x92\x9F\xAC\xB9\xC6\xD3\x0E\x1B\x28\x35\x42\x4F"s;
    EXPECT_EQ(zeros, expected);
    std::string text = "INFO round trip";
    std::string copy = text;
    Unscramble(copy);
    EXPECT_NE(copy, text);
    EXPECT_EQ(copy[0], 'I');
    Unscramble(copy);
    EXPECT_EQ(copy, text);
}

TEST(EncodePayloadHeader, HoldsTheMagicTheVersionTheDateAndThePacker)
{
    std::string header = EncodePayloadHeader("2026-12-15T10:00:00Z", "velmora-pack 2.22");
    ASSERT_EQ(header.size(), payload::HeaderSize);
    Unscramble(header);
    EXPECT_EQ(header.substr(0, 16), "VELMORA SCRIPT\0\0"s);
    EXPECT_EQ(header.substr(16, 4), "\x01\0\0\0"s);
    EXPECT_EQ(header.substr(20, 20), "2026-12-15T10:00:00Z");
    EXPECT_EQ(header.substr(40, 32), "velmora-pack 2.22" + std::string(15, '\0'));
    EXPECT_EQ(header.substr(72), std::string(24, '\0'));
}

TEST(BuildPayload, ReadsBackAsTheSameLines)
{
    Lines const lines { "", "INFO a", "REM \xE9t\xE9", "" };
    MemoryReadableFile file(Executable + BuildPayload(lines, "2026-12-15T10:00:00Z", "test"));
    EXPECT_EQ(ReadPayloadScript(file), lines);
}

TEST(ReadPlainText, TakesTextAndRefusesNulBytes)
{
    MemoryReadableFile text(std::string(200000, 'a'));
    EXPECT_EQ(ReadPlainText(text), std::string(200000, 'a'));
    MemoryReadableFile binary(std::string(100000, 'a') + '\0' + std::string(100000, 'a'));
    EXPECT_EQ(ReadPlainText(binary), std::nullopt);
    // It stops at the first chunk that holds a NUL.
    EXPECT_LE(binary.bytesRead, 131072u);
}

struct LoadCase {
    char const* name;
    bool standAlone;
    std::string file;
    Lines store;
};

TEST(LoadScript, WhatARunStartsWith)
{
    LoadCase const cases[] = {
        { "a packed program", false, Program(Block("INFO packed\0"s)), { "INFO packed" } },
        { "a packed program through the runtime", true, Program(Block("INFO packed\0"s)), { "INFO packed" } },
        { "plain text through the runtime", true, "INFO a\r\nINFO b\n", { "INFO a", "INFO b" } },
        { "plain text is no payload of a program", false, "INFO a\n", { "WARN Exe is corrupt." } },
        { "neither payload nor text", true, Executable + std::string(20, '\0'), { "WARN Exe is corrupt." } },
    };
    for (LoadCase const& test : cases) {
        TestRuntime run;
        run.fileSystem.files["/apps/tool"] = test.file;
        run.fileSystem.files["/apps/tool.svg"] = "<svg/>";
        RunRequest request = test.standAlone ? RunRequest("/apps/tool", {}) : RunRequest::PackedProgram("/apps/tool", {}, "/apps/tool");
        EXPECT_EQ(LoadScript(run.runtime, request).lines, test.store) << test.name;
        bool loaded = !test.store.front().starts_with("WARN");
        EXPECT_EQ(run.userInterface.icon, loaded ? std::optional<std::string>("/apps/tool.svg") : std::nullopt) << test.name;
    }
}

}
}
