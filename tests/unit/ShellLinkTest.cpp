#include "ShortcutBuilder.h"
#include "TestRuntime.h"

#include "interp/ErrorCodes.h"
#include "interp/MainLoop.h"
#include "shortcuts/ShellLinkReader.h"
#include "shortcuts/ShellLinkWriter.h"
#include "shortcuts/Shortcuts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::BuildShortcut;
using testing::BuiltShortcut;
using testing::ProgramFilesShortcut;
using testing::TestRuntime;
using testing::Utf16Bytes;
using testing::WindowsShortcut;
using testing::WriteNumber;

ShellLink LinkTo(std::string target, std::string description = {})
{
    ShellLink link;
    link.target = std::move(target);
    link.description = std::move(description);
    return link;
}

std::uint32_t NumberAt(std::string const& bytes, std::size_t offset, int width)
{
    return static_cast<std::uint32_t>(testing::ReadNumber(bytes, offset, width));
}

// ---- What the writer writes reads back as it was ----

TEST(ShellLinkWriter, WhatIsWrittenReadsBackTheSame)
{
    ShellLink everything;
    everything.target = "/opt/App/app";
    everything.description = "Demo | with a bar";
    everything.relativePath = "../App/app";
    everything.workingDirectory = "/opt/App";
    everything.arguments = "--quiet \"a b\"";
    everything.iconLocation = "/opt/App/app.png";
    everything.iconIndex = 3;
    everything.showCommand = 7;
    everything.hotKey = 0x0241;
    ShellLink accents;
    accents.target = "/home/zoë/Ärger €uro/日本/🎉.sh";
    accents.description = "Grüße 🎉";
    ShellLink windowsPath;
    windowsPath.target = "C:\\Program Files\\App\\app.exe";
    ShellLink longest;
    longest.target = "/x";
    longest.description = std::string(65535, 'd');
    longest.arguments = std::string(32767, 'a') + "🎉";  // 32769 UTF-16 units
    ShellLink relativeOnly;
    relativeOnly.relativePath = relativeOnly.target = "app";
    ShellLink nulInText;
    nulInText.target = "/x";
    nulInText.description = std::string("a\0b", 3);

    for (ShellLink const& link : { everything, accents, windowsPath, longest, relativeOnly, nulInText }) {
        SCOPED_TRACE(link.target);
        auto bytes = ShellLinkWriter::Write(link);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(ShellLinkReader::Read(*bytes), link);
    }
}

TEST(ShellLinkWriter, WritesTheHeaderAndTheLocalPathInBothForms)
{
    ShellLink link;
    link.target = "/tmp/€ and 日";
    link.iconLocation = "/tmp/i.png";
    auto bytes = ShellLinkWriter::Write(link);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(NumberAt(*bytes, 0, 4), 0x4Cu);
    EXPECT_EQ(bytes->substr(4, 16), std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16));
    // Link information, icon location, Unicode texts; icon index 0, shown normally.
    EXPECT_EQ(NumberAt(*bytes, 20, 4), 0x2u | 0x40u | 0x80u);
    EXPECT_EQ(NumberAt(*bytes, 56, 4), 0u);
    EXPECT_EQ(NumberAt(*bytes, 60, 4), 1u);
    std::size_t info = 0x4C;
    EXPECT_EQ(NumberAt(*bytes, info + 8, 4), 1u);  // a volume and a local path
    std::size_t ansi = info + NumberAt(*bytes, info + 16, 4);
    EXPECT_EQ(bytes->substr(ansi, 14), std::string("/tmp/\x80 and ?\0", 14));
    std::size_t unicode = info + NumberAt(*bytes, info + 28, 4);
    EXPECT_EQ(bytes->substr(unicode, 26), Utf16Bytes(u"/tmp/€ and 日") + std::string(2, '\0'));
}

TEST(ShellLinkWriter, RefusesWhatTheFormatCannotHold)
{
    ShellLink nulInTarget;
    nulInTarget.target = std::string("/a\0b", 4);
    ShellLink tooLong;
    tooLong.target = "/x";
    tooLong.workingDirectory = std::string(65536, 'w');
    ShellLink tooLongInUnits;
    tooLongInUnits.target = "/x";
    tooLongInUnits.iconLocation = std::string(65534, 'i') + "🎉";
    for (ShellLink const& link : { nulInTarget, tooLong, tooLongInUnits })
        EXPECT_FALSE(ShellLinkWriter::Write(link));
}

// ---- Shortcuts in the layout Windows writes ----

TEST(ShellLinkReader, ReadsShortcutsWrittenOnWindows)
{
    WindowsShortcut programFiles = ProgramFilesShortcut();

    WindowsShortcut ansiTexts;
    ansiTexts.localBasePath = "C:\\Caf\xE9\\\x80uro.exe";
    ansiTexts.strings = { { 0x4, "Men\xFC \x93quoted\x94" }, { 0x20, "/s" } };

    WindowsShortcut withSuffix;
    withSuffix.localBasePath = "D:\\";
    withSuffix.pathSuffix = "Data\\notes.txt";

    WindowsShortcut unicodePath;
    unicodePath.localBasePath = "C:\\?nicode\\?.exe";
    unicodePath.localBasePathUnicode = Utf16Bytes(u"C:\\Ünicode\\日.exe");
    unicodePath.unicode = true;
    unicodePath.strings = { { 0x4, Utf16Bytes(u"party \U0001F389") } };

    WindowsShortcut network;
    network.networkName = "\\\\server\\share";
    network.pathSuffix = "tools\\run.bat";

    WindowsShortcut relativeOnly;
    relativeOnly.strings = { { 0x4, "rel" }, { 0x8, ".\\app.exe" } };

    WindowsShortcut forcedOff = ProgramFilesShortcut();
    forcedOff.flags = 0x100;

    WindowsShortcut noTerminalBlock;
    noTerminalBlock.localBasePath = "C:\\a.exe";

    struct Case {
        char const* what;
        WindowsShortcut shortcut;
        std::string target;
        std::string description;
    };
    std::vector<Case> const cases {
        { "item list, ANSI path, Unicode texts, extra block", programFiles, "C:\\Program Files\\App\\app.exe", "Demo" },
        { "ANSI texts are Windows-1252", ansiTexts, "C:\\Café\\€uro.exe", "Menü “quoted”" },
        { "base path and common suffix", withSuffix, "D:\\Data\\notes.txt", "" },
        { "the Unicode path before the ANSI one", unicodePath, "C:\\Ünicode\\日.exe", "party 🎉" },
        { "a network share and suffix", network, "\\\\server\\share\\tools\\run.bat", "" },
        { "only a relative path", relativeOnly, ".\\app.exe", "rel" },
        { "link information ignored by its flag", forcedOff, "..\\..\\..\\Program Files\\App\\app.exe", "Demo" },
        { "a local path and nothing else", noTerminalBlock, "C:\\a.exe", "" },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.what);
        std::string file = BuildShortcut(test.shortcut).file;
        auto link = ShellLinkReader::Read(file);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->target, test.target);
        EXPECT_EQ(link->description, test.description);
        // The terminal block may be missing: the end of the file ends the extra data.
        EXPECT_EQ(ShellLinkReader::Read(file.substr(0, file.size() - 4)), link);
    }

    auto link = ShellLinkReader::Read(BuildShortcut(programFiles).file);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->workingDirectory, "C:\\Program Files\\App");
    EXPECT_EQ(link->iconLocation, "C:\\Program Files\\App\\app.ico");
    EXPECT_EQ(ShellLinkReader::Read(BuildShortcut(ansiTexts).file)->arguments, "/s");
}

TEST(ShellLinkReader, NothingForFilesThatAreNoShortcuts)
{
    std::string good = ShellLinkWriter::Write(LinkTo("/x")).value();
    std::string otherClass = good;
    otherClass[19] = 0x47;
    std::string otherHeaderSize = good;
    otherHeaderSize[0] = 0x4D;
    for (std::string const& bytes : { std::string {}, std::string("L"), good.substr(0, 0x4B), std::string("[Desktop Entry]\nExec=x\n"),
             std::string("MZ\x90\x00", 4), otherClass, otherHeaderSize, std::string(4096, '\0') })
        EXPECT_FALSE(ShellLinkReader::Read(bytes)) << bytes.size();
}

TEST(ShellLinkReader, NoSizeOrOffsetIsTrusted)
{
    BuiltShortcut built = BuildShortcut(ProgramFilesShortcut());
    WindowsShortcut networkShortcut;
    networkShortcut.networkName = "\\\\s\\x";
    BuiltShortcut network = BuildShortcut(networkShortcut);
    WindowsShortcut unicodeShortcut;
    unicodeShortcut.localBasePath = "C:\\a";
    unicodeShortcut.localBasePathUnicode = Utf16Bytes(u"C:\\a");
    BuiltShortcut unicode = BuildShortcut(unicodeShortcut);

    struct Case {
        char const* what;
        BuiltShortcut const& shortcut;
        char const* field;
        std::uint32_t value;
        int width;
    };
    std::vector<Case> const cases {
        { "item list beyond the end", built, "idlist", 0xFFFF, 2 },
        { "link information beyond the end", built, "linkinfo", 0xFFFFFFF0, 4 },
        { "link information smaller than its header", built, "linkinfo", 0x10, 4 },
        { "link header larger than the link information", built, "linkinfo-header", 0x400, 4 },
        { "link header below its least size", built, "linkinfo-header", 0x8, 4 },
        { "base path beyond the link information", built, "base-path", 0x7FFFFFFF, 4 },
        { "base path at the last byte, no NUL after it", built, "base-path", 0, 4 },
        { "suffix beyond the link information", built, "suffix", 0xFFFFFFFF, 4 },
        { "text longer than the file", built, "string0", 0xFFFF, 2 },
        { "last text running past the end", built, "string3", 0x1000, 2 },
        { "extra block beyond the end", built, "extra0", 0x7FFFFFFF, 4 },
        { "network link beyond the link information", network, "network", 0xFFFF, 4 },
        { "network name beyond the network link", network, "network-name", 0x7FF, 4 },
        { "Unicode path beyond the link information", unicode, "base-path-unicode", 0xFFFFFF00, 4 },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.what);
        std::string bytes = test.shortcut.file;
        ASSERT_TRUE(ShellLinkReader::Read(bytes));
        std::size_t field = test.shortcut.fields.at(test.field);
        std::uint32_t value = test.value;
        // An offset of 0 here means the last byte of the link information.
        if (std::string(test.field) == "base-path" && value == 0) {
            // The link information's last byte, with the ANSI text running into the texts.
            std::size_t info = test.shortcut.fields.at("linkinfo");
            value = NumberAt(bytes, info, 4) - 1;
            bytes[info + value] = 'x';
        }
        WriteNumber(bytes, field, value, test.width);
        EXPECT_FALSE(ShellLinkReader::Read(bytes));
    }
}

TEST(ShellLinkReader, EveryCutOfAShortcutIsReadWholeOrNotAtAll)
{
    BuiltShortcut built = BuildShortcut(ProgramFilesShortcut());
    auto whole = ShellLinkReader::Read(built.file);
    ASSERT_TRUE(whole);
    std::size_t textsEnd = built.fields.at("end-of-strings");
    for (std::size_t length = 0; length < built.file.size(); ++length) {
        auto cut = ShellLinkReader::Read(std::string_view(built.file).substr(0, length));
        if (length < textsEnd)
            EXPECT_FALSE(cut) << length;
        // Only a cut between blocks ends the extra data; one inside the extra block (its
        // size, signature and 0x5C bytes) or the terminal block leaves a block running
        // past the end.
        else if (length == textsEnd || length == built.fields.at("extra0") + 0x64)
            EXPECT_EQ(cut, whole) << length;
        else
            EXPECT_FALSE(cut) << length;
    }
}

// ---- The command and the read through the runtime ----

void RunLine(TestRuntime& harness, std::string const& line)
{
    harness.runtime.SetScript({ line });
    MainLoop(harness.runtime);
}

TEST(LinkCommand, WritesFolderNameAndExtensionOrSetsErrors)
{
    struct Case {
        std::string line;
        int errorCode;
        std::string file;
    };
    std::vector<Case> const cases {
        { "LINK CREATE,/opt/app,/desk,My App", ErrorNone, "/desk/My App.LNK" },
        { "link create,/opt/app,/desk/,app.lnk,/opt/app.png", ErrorNone, "/desk//app.lnk.LNK" },
        { "LINK DELETE,/opt/app,/desk,x", ErrorUnknownSubCommand, "" },
        { "LINK", ErrorUnknownSubCommand, "" },
        { "LINK CR,/opt/app,/desk,x", ErrorUnknownSubCommand, "" },
        { "LINK CREATE,/opt/app,/desk", ErrorRequiredArgumentMissing, "" },
        { "LINK CREATE,,/desk,x", ErrorRequiredArgumentMissing, "" },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.line);
        TestRuntime harness;
        harness.runtime.SuccessFlag = false;
        RunLine(harness, test.line);
        EXPECT_EQ(harness.runtime.ErrorCode, test.errorCode);
        if (test.file.empty()) {
            EXPECT_TRUE(harness.fileSystem.files.empty());
            continue;
        }
        EXPECT_TRUE(harness.runtime.SuccessFlag);
        ASSERT_EQ(harness.fileSystem.files.count(test.file), 1u);
        auto link = ShellLinkReader::Read(harness.fileSystem.files[test.file]);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->target, "/opt/app");
        EXPECT_EQ(link->iconLocation, test.line.find(".png") != std::string::npos ? "/opt/app.png" : "");
        EXPECT_EQ(link->iconIndex, 0);
    }
}

TEST(LinkCommand, AFailedSaveClearsTheSuccessFlag)
{
    TestRuntime harness;
    harness.fileSystem.refuseWrites = true;
    RunLine(harness, "LINK CREATE,/opt/app,/nowhere,x");
    EXPECT_EQ(harness.runtime.ErrorCode, ErrorNone);
    EXPECT_FALSE(harness.runtime.SuccessFlag);
}

TEST(ReadShortcut, TargetBarDescriptionOrNothing)
{
    TestRuntime harness;
    harness.fileSystem.files["/w.lnk"] = BuildShortcut(ProgramFilesShortcut()).file;
    harness.fileSystem.files["/ours.LNK"] = ShellLinkWriter::Write(LinkTo("/gone/app", "d")).value();
    harness.fileSystem.files["/text.txt"] = "not a shortcut";
    harness.fileSystem.files["/nothing.lnk"] = BuildShortcut(WindowsShortcut {}).file;
    EXPECT_EQ(ReadShortcut(harness.runtime, "/w.lnk"), "C:\\Program Files\\App\\app.exe|Demo");
    // The harness's file manager finds nothing: a target in this system's form that is not
    // there cannot be resolved; a Windows path cannot be looked up and stays as stored.
    EXPECT_EQ(ReadShortcut(harness.runtime, "/ours.LNK"), "");
    EXPECT_EQ(ReadShortcut(harness.runtime, "/text.txt"), "");
    EXPECT_EQ(ReadShortcut(harness.runtime, "/nothing.lnk"), "");
    EXPECT_EQ(ReadShortcut(harness.runtime, "/missing.lnk"), "");
}

}
}
