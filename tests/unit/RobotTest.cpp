#include "TestRuntime.h"
#include "boxes/MessageBox.h"
#include "robot/Json.h"
#include "robot/Robot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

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

}
}
