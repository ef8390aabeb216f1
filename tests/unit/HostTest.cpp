#include "TestRuntime.h"
#include "host/CommandLine.h"
#include "robot/Json.h"
#include "boxes/MessageBox.h"
#include "robot/Robot.h"
#include "interp/ScriptText.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitScriptText, AcceptsEveryLineEnd)
{
    EXPECT_EQ(SplitScriptText("a\nb\n"), (Lines { "a", "b" }));
    EXPECT_EQ(SplitScriptText("a\r\nb\r\n"), (Lines { "a", "b" }));
    EXPECT_EQ(SplitScriptText("a\rb"), (Lines { "a", "b" }));
    EXPECT_EQ(SplitScriptText("a\n\nb"), (Lines { "a", "", "b" }));
    EXPECT_EQ(SplitScriptText("a\n\r\nb"), (Lines { "a", "", "b" }));
    EXPECT_EQ(SplitScriptText("a\r\r\n"), (Lines { "a", "" }));
    EXPECT_EQ(SplitScriptText("\n"), (Lines { "" }));
    EXPECT_EQ(SplitScriptText(""), (Lines {}));
    EXPECT_EQ(SplitScriptText("#!/usr/bin/env velmora\nINFO x"), (Lines { "", "INFO x" }));
    EXPECT_EQ(SplitScriptText("INFO x\n#!not first"), (Lines { "INFO x", "#!not first" }));
    EXPECT_EQ(SplitScriptText(std::string("a\0b\n", 4)), (Lines { std::string("a\0b", 3) }));
    // A byte-order mark is skipped at the start only; the "#!" line after it still counts.
    EXPECT_EQ(SplitScriptText("\xEF\xBB\xBFINFO x\r\n"), (Lines { "INFO x" }));
    EXPECT_EQ(SplitScriptText("\xEF\xBB\xBF#!/usr/bin/env velmora\nINFO x"), (Lines { "", "INFO x" }));
    EXPECT_EQ(SplitScriptText("INFO \xEF\xBB\xBFx"), (Lines { "INFO \xEF\xBB\xBFx" }));
    EXPECT_EQ(SplitScriptText("\xEF\xBB\xBF"), (Lines {}));
}

TEST(DecodeMessageBoxStyle, ButtonsDefaultIconAndModality)
{
    struct Case {
        std::int32_t style;
        std::vector<int> buttons;
        int defaultAnswer;
        MessageBoxIcon icon;
        MessageBoxModality modality;
    };
    Case const cases[] = {
        { 0, { 1 }, 1, MessageBoxIcon::None, MessageBoxModality::Application },
        { 48, { 1 }, 1, MessageBoxIcon::Exclamation, MessageBoxModality::Application },
        { 64, { 1 }, 1, MessageBoxIcon::Information, MessageBoxModality::Application },
        { 1 + 32, { 1, 2 }, 1, MessageBoxIcon::Question, MessageBoxModality::Application },
        { 2 + 16 + 512, { 3, 4, 5 }, 5, MessageBoxIcon::Stop, MessageBoxModality::Application },
        { 3 + 256, { 6, 7, 2 }, 7, MessageBoxIcon::None, MessageBoxModality::Application },
        { 4 + 4096, { 6, 7 }, 6, MessageBoxIcon::None, MessageBoxModality::System },
        { 5 + 8192 + 256, { 4, 2 }, 2, MessageBoxIcon::None, MessageBoxModality::Task },
        { 6, { 2, 10, 11 }, 2, MessageBoxIcon::None, MessageBoxModality::Application },
        // A default beyond the buttons falls back to the first; unknown sets show OK.
        { 512, { 1 }, 1, MessageBoxIcon::None, MessageBoxModality::Application },
        { 9, { 1 }, 1, MessageBoxIcon::None, MessageBoxModality::Application },
        // Only the low 16 bits count.
        { 0x10000 + 4, { 6, 7 }, 6, MessageBoxIcon::None, MessageBoxModality::Application },
        { -1, { 1 }, 1, MessageBoxIcon::None, MessageBoxModality::Application },
    };
    for (auto const& testCase : cases) {
        MessageBoxRequest request = DecodeMessageBoxStyle(testCase.style);
        EXPECT_EQ(request.buttons, testCase.buttons) << testCase.style;
        EXPECT_EQ(request.defaultAnswer, testCase.defaultAnswer) << testCase.style;
        EXPECT_EQ(request.icon, testCase.icon) << testCase.style;
        EXPECT_EQ(request.modality, testCase.modality) << testCase.style;
    }
}

TEST(FormatReport, PadsToThreePlaces)
{
    EXPECT_EQ(FormatReport("Run time error %3d\rat line %3d", { 1, 1 }), "Run time error   1\rat line   1");
    EXPECT_EQ(FormatReport("Run time error %3d\rat line %3d", { 12, 1234 }), "Run time error  12\rat line 1234");
    EXPECT_EQ(FormatReport("Unexpected error\rat line %3d", { 0 }), "Unexpected error\rat line   0");
    EXPECT_EQ(FormatReport("%3d", { -5 }), " -5");
}

TEST(Json, WritesBytesAsLatinOneCharacters)
{
    EXPECT_EQ(JsonByteString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonByteString("\r\n\t\x01"), "\"\\r\\n\\t\\u0001\"");
    EXPECT_EQ(JsonByteString("\xE9"), "\"\xC3\xA9\"");
    EXPECT_EQ(JsonByteString("\x7F"), "\"\x7F\"");
}

TEST(Json, WritesTextsAsAPersonReadsThem)
{
    struct Case {
        char const* bytes;
        char const* shown;
    } const cases[] = {
        // Valid UTF-8 stays as it is; it is not read byte by byte.
        { "\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\"" },
        // Other bytes are Windows-1252: E9 is e acute, 80 the euro sign.
        { "caf\xE9 \x80", "\"caf\xC3\xA9 \xE2\x82\xAC\"" },
        { "a\"b\\c\r\x01", "\"a\\\"b\\\\c\\r\\u0001\"" },
    };
    for (Case const& test : cases)
        EXPECT_EQ(JsonReadableString(test.bytes), test.shown) << test.bytes;
}

TEST(Json, ReadsStringLiteralsAsUtf8)
{
    EXPECT_EQ(ParseJsonString("\"plain\""), "plain");
    EXPECT_EQ(ParseJsonString("\"a\\\"b\\\\\\/\\n\""), "a\"b\\/\n");
    EXPECT_EQ(ParseJsonString("\"\\u00e9\""), "\xC3\xA9");
    EXPECT_EQ(ParseJsonString("\"\\ud83d\\ude00\""), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ParseJsonString("\"\""), "");
    EXPECT_FALSE(ParseJsonString("plain"));
    EXPECT_FALSE(ParseJsonString("\"open"));
    EXPECT_FALSE(ParseJsonString("\"a\"b\""));
    EXPECT_FALSE(ParseJsonString("\"\\x\""));
    EXPECT_FALSE(ParseJsonString("\"\\ud83d\""));
    EXPECT_FALSE(ParseJsonString("\"\\u12\""));
}

TEST(Robot, ParsesStepsAndRejectsBadLines)
{
    auto parsed = Robot::Parse("# a plan\n\nanswer 6\ninput \"two words\"\n  input-cancel  \n");
    ASSERT_TRUE(std::holds_alternative<Robot>(parsed));
    Robot& robot = std::get<Robot>(parsed);
    ASSERT_NE(robot.NextStep(), nullptr);
    EXPECT_EQ(robot.NextStep()->action, RobotAction::Answer);
    EXPECT_EQ(robot.NextStep()->answer, 6);
    EXPECT_EQ(robot.NextStep()->lineNumber, 3);
    robot.ConsumeStep();
    EXPECT_EQ(robot.NextStep()->text, "two words");
    robot.ConsumeStep();
    EXPECT_EQ(robot.NextStep()->action, RobotAction::InputCancel);
    robot.ConsumeStep();
    EXPECT_EQ(robot.NextStep(), nullptr);

    for (char const* bad : { "answer", "answer x", "answer 0", "input bare", "input-cancel now", "click" })
        EXPECT_TRUE(std::holds_alternative<std::string>(Robot::Parse(bad))) << bad;
}

// The transcript goes through the file system port: each box adds one line at the end, after
// what an earlier run left; a file that cannot be opened is reported.
TEST(BoxAutomation, TranscriptLinesAreAppendedThroughTheFileSystem)
{
    testing::MemoryFileSystem files;
    files.files["/t/transcript"] = "{\"earlier\":1}\n";
    testing::RecordingConsole console;
    BoxAutomation automation(console, false, std::nullopt);
    ASSERT_TRUE(automation.OpenTranscript(files, "/t/transcript"));
    MessageBoxRequest request;
    request.caption = "Title";
    request.text = "first";
    request.buttons = { 1 };
    automation.RecordMessageBox(request, 64, 1);
    request.text = "second";
    automation.RecordMessageBox(request, 48, 1);
    EXPECT_EQ(files.files["/t/transcript"],
        "{\"earlier\":1}\n"
        "{\"box\":\"message\",\"caption\":\"Title\",\"text\":\"first\",\"style\":64,\"answer\":1}\n"
        "{\"box\":\"message\",\"caption\":\"Title\",\"text\":\"second\",\"style\":48,\"answer\":1}\n");

    testing::MemoryFileSystem readOnly;
    readOnly.refuseWrites = true;
    BoxAutomation refused(console, false, std::nullopt);
    EXPECT_FALSE(refused.OpenTranscript(readOnly, "/t/transcript"));
    refused.RecordMessageBox(request, 48, 1);
    EXPECT_TRUE(readOnly.files.empty());
}

TEST(CommandLine, OptionsOnlyBeforeTheScript)
{
    CommandLineOptions options = ParseCommandLine({ "--headless", "--robot", "plan", "--transcript=out", "s.vel", "--help", "two words" });
    EXPECT_TRUE(options.error.empty());
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.robotPath, "plan");
    EXPECT_EQ(options.transcriptPath, "out");
    EXPECT_EQ(options.scriptPath, "s.vel");
    EXPECT_EQ(options.parameters, (Lines { "--help", "two words" }));
    EXPECT_FALSE(options.help);

    EXPECT_EQ(ParseCommandLine({ "--", "--odd-name.vel" }).scriptPath, "--odd-name.vel");
    EXPECT_TRUE(ParseCommandLine({ "--version" }).version);
    EXPECT_TRUE(ParseCommandLine({}).scriptPath.empty());
    EXPECT_FALSE(ParseCommandLine({ "--bogus" }).error.empty());
    EXPECT_FALSE(ParseCommandLine({ "--robot" }).error.empty());

    // -h is --help; "-" is a script (standard input), and after it -h is the script's.
    EXPECT_TRUE(ParseCommandLine({ "--headless", "-h" }).help);
    CommandLineOptions piped = ParseCommandLine({ "-", "-h" });
    EXPECT_FALSE(piped.help);
    EXPECT_EQ(piped.scriptPath, "-");
    EXPECT_EQ(piped.parameters, (Lines { "-h" }));
}

TEST(CommandLine, CheckTakesEveryScriptAndTraceAnOptionalFile)
{
    CommandLineOptions check = ParseCommandLine({ "--check", "a.vel", "b.vel" });
    EXPECT_TRUE(check.check);
    EXPECT_EQ(check.scriptPath, "a.vel");
    EXPECT_EQ(check.parameters, (Lines { "b.vel" }));
    EXPECT_FALSE(ParseCommandLine({ "--check" }).error.empty());

    CommandLineOptions toStandardError = ParseCommandLine({ "--trace", "s.vel" });
    EXPECT_TRUE(toStandardError.trace);
    EXPECT_FALSE(toStandardError.tracePath);
    EXPECT_EQ(toStandardError.scriptPath, "s.vel");
    CommandLineOptions toFile = ParseCommandLine({ "--trace=run.trace", "s.vel" });
    EXPECT_EQ(toFile.tracePath, "run.trace");
    EXPECT_EQ(toFile.scriptPath, "s.vel");
}

TEST(CommandLine, TheRuntimesOwnNamesReadOptionsAnyOtherNameIsAPackedProgram)
{
    for (char const* name : { "velmora", "/usr/bin/velmora", "QZRUN.EXE", "qzrun", "./QzRun", "VELMORA.exe" })
        EXPECT_TRUE(IsRuntimeName(name)) << name;
    for (char const* name : { "greet", "velmora-pack", "qzrun.sh", "/opt/velmora/tool", "xvelmora", "" })
        EXPECT_FALSE(IsRuntimeName(name)) << name;

    CommandLineOptions runtime = ReadCommandLine("/usr/bin/velmora", { "--headless", "s.vel", "a" });
    EXPECT_FALSE(runtime.packedProgram);
    EXPECT_TRUE(runtime.headless);
    EXPECT_EQ(runtime.scriptPath, "s.vel");

    CommandLineOptions packed = ReadCommandLine("./greet", { "--headless", "--help", "two words" });
    EXPECT_TRUE(packed.packedProgram);
    EXPECT_FALSE(packed.headless);
    EXPECT_FALSE(packed.help);
    EXPECT_TRUE(packed.scriptPath.empty());
    EXPECT_EQ(packed.parameters, (Lines { "--headless", "--help", "two words" }));
}

TEST(BytesToUtf8, KeepsValidUtf8AndReadsOtherBytesAsWindows1252)
{
    EXPECT_EQ(BytesToUtf8("plain"), "plain");
    EXPECT_EQ(BytesToUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(BytesToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(BytesToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(BytesToUtf8("\x81"), "\xC2\x81");
    // An overlong form and a lone lead byte are not UTF-8.
    EXPECT_EQ(BytesToUtf8("\xC0\xAF"), "\xC3\x80\xC2\xAF");
    EXPECT_EQ(BytesToUtf8("\xE2\x82"), "\xC3\xA2\xE2\x80\x9A");
    EXPECT_EQ(BytesToUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
}

TEST(TextEncoding, WindowsCodePagesAndUtf16BothWays)
{
    struct Case {
        std::string script;    // script bytes
        std::string utf8;      // as UTF-8
        std::string ansi;      // as Windows-1252
        std::u16string utf16;  // as UTF-16
    };
    std::vector<Case> const cases {
        { "plain", "plain", "plain", u"plain" },
        { "caf\xE9 \x80", "café €", "caf\xE9 \x80", u"café €" },
        { "\x81\x9D", "\xC2\x81\xC2\x9D", "\x81\x9D", u"\x81\x9D" },
        { "日本 🎉", "日本 🎉", "?? ?", u"日本 🎉" },
        { std::string("a\0b", 3), std::string("a\0b", 3), std::string("a\0b", 3), std::u16string(u"a\0b", 3) },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.utf8);
        std::string utf16;
        for (char16_t unit : test.utf16)
            utf16 += std::string { static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8) };
        EXPECT_EQ(BytesToUtf16(test.script), utf16);
        EXPECT_EQ(Utf16ToUtf8(utf16), test.utf8);
        EXPECT_EQ(BytesToWindows1252(test.script), test.ansi);
        if (test.ansi.find('?') == std::string::npos) {
            EXPECT_EQ(Windows1252ToUtf8(test.ansi), test.utf8);
        }
    }
    // Bytes that would be UTF-8 are still Windows-1252 when the text is ANSI.
    EXPECT_EQ(Windows1252ToUtf8("\xC3\xA9"), "Ã©");
    // A lone surrogate half is U+FFFD; an odd last byte is dropped.
    EXPECT_EQ(Utf16ToUtf8(std::string("\x3D\xD8x\x00", 4)), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::string("\x00\xDCx", 3)), "\xEF\xBF\xBD");
}

}
}
