#include "TestRuntime.h"

#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "interp/FunctionEntry.h"
#include "windows/WindowCommand.h"
#include "windows/WindowFunctions.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::TestRuntime;

constexpr WindowHandle Notepad = 4194304;

struct WindowsTest : ::testing::Test {
    WindowsTest()
    {
        test.windows.windows = { { Notepad, "Untitled - Notepad", "Notepad", "notepad" }, { 77, "Other", "Other", "other" } };
        test.runtime.options.keyDelay = 0;
    }

    // Runs one WINDOW line as the main loop would, after the command word.
    void Window(std::string const& arguments)
    {
        test.SetLine("WINDOW " + arguments, 7);
        WindowCommand(test.runtime, CommandEntry { "WINDOW", WindowCommand });
    }

    // Calls a window function on the text inside its parentheses.
    std::string Call(FunctionHandler handler, std::string const& arguments)
    {
        test.runtime.FunctionResult.clear();
        test.SetLine("(" + arguments + ")", 1);
        handler(test.runtime, FunctionEntry {});
        return test.runtime.FunctionResult;
    }

    TestRuntime test;
};

struct KeystrokeCase {
    char const* text;
    std::vector<std::string> input;
};

TEST_F(WindowsTest, SendDecodesTheKeystrokeText)
{
    KeystrokeCase const cases[] = {
        // Characters get their layout's Shift unless the text holds a modifier down.
        { "Hi\r", { "char 72", "char 105", "down 13", "up 13" } },
        { "\xFA" "ab\xFB" "c", { "down 16", "char 97 held", "char 98 held", "up 16", "char 99" } },
        // One flag for every modifier: any modifier-up ends the held state.
        { "\xFC\xFA" "a\xFB" "b\xFD", { "down 17", "down 16", "char 97 held", "up 16", "char 98", "up 17" } },
        // Named keys, F1 and F12, virtual keys below 32.
        { "\xF0\xF9\xE4\xEF\x08\x09\x1B", { "down 36", "up 36", "down 46", "up 46", "down 112", "up 112", "down 123", "up 123", "down 8", "up 8", "down 9", "up 9", "down 27", "up 27" } },
        // Valid UTF-8 is one character; any other byte is a key or Windows-1252.
        { "caf\xC3\xA9", { "char 99", "char 97", "char 102", "char 233" } },
        { "\x80\xC3", { "lend 8364", "char 8364", "char 195", "end" } },
        // Lead bytes that alone would be F3 and Home: the text is typed, no key pressed.
        { "\xE6\x97\xA5\xE6\x9C\xAC", { "lend 26085 26412", "char 26085", "char 26412", "end" } },
        { "\xF0\x9F\x98\x80\xF0", { "lend 128512", "char 128512", "down 36", "up 36", "end" } },
        // A modifier the text leaves down is let go at its end.
        { "\xFE" "x", { "down 18", "char 120 held", "up 18" } },
    };
    for (KeystrokeCase const& keystrokes : cases) {
        test.windows.input.clear();
        Window(std::string("SEND,#notepad,") + keystrokes.text);
        EXPECT_EQ(test.windows.input, keystrokes.input) << keystrokes.text;
        EXPECT_TRUE(test.runtime.SuccessFlag);
    }
}

TEST_F(WindowsTest, SendLendsSpareKeysInBatchesAndReportsWhatItCouldNotType)
{
    test.windows.spareKeys = 2;
    // Five characters the layout lacks, one of them twice, between others it has.
    Window("SEND,#notepad,a\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5" "b\xE2\x80\x94\xE2\x9C\x93\xE2\x82\xAC" "c");
    std::vector<std::string> const batches {
        "lend 26085 26412", "char 97", "char 26085", "char 26412", "char 26085", "char 98",
        "lend 8212 10003", "char 8212", "char 10003", "lend 8364", "char 8364", "char 99", "end",
    };
    EXPECT_EQ(test.windows.input, batches);
    EXPECT_TRUE(test.runtime.SuccessFlag);
    // The target gets its time to read the lent keys before they change: twice between
    // the batches, once at the end.
    EXPECT_GE(test.clock.now, 1500u);

    // No spare key at all: what the layout has is typed, the flag tells of the rest.
    test.windows.spareKeys = 0;
    test.windows.input.clear();
    Window("SEND,#notepad,a\xE6\x97\xA5" "b");
    EXPECT_EQ(test.windows.input, (std::vector<std::string> { "char 97", "char 98" }));
    EXPECT_FALSE(test.runtime.SuccessFlag);
}

TEST_F(WindowsTest, SendPausesTheKeyDelayBeforeEachByte)
{
    test.runtime.options.keyDelay = 10;
    std::uint32_t start = test.clock.now;
    Window("SEND,#notepad,ab\xC3\xA9");
    // Four bytes, the two of the UTF-8 character included.
    EXPECT_GE(test.clock.now - start, 40u);
    EXPECT_LT(test.clock.now - start, 60u);
}

TEST_F(WindowsTest, ReferencesFindByTitleClassAndHandle)
{
    struct ReferenceCase {
        char const* reference;
        char const* handleForm;
    };
    ReferenceCase const cases[] = {
        { "untitled - NOTEPAD", "%4194304" },
        { "Untitled", "" },
        { "#NOTEPAD", "%4194304" },
        { "#other", "%77" },
        { "%77", "%77" },
        { "%78", "" },
        { "%7x", "" },
        { "%", "" },
        { "~Field", "" },
        { "", "" },
    };
    // Through %A: a "%" written in the line would start a variable.
    constexpr std::size_t VariableA = 9;
    for (ReferenceCase const& reference : cases) {
        test.runtime.VariableTable[VariableA].Assign(reference.reference);
        EXPECT_EQ(Call(WindowExistsFunction, "%A"), reference.handleForm) << reference.reference;
    }
    EXPECT_EQ(Call(WindowExistsFunction, "#notepad,Document"), "");
}

TEST_F(WindowsTest, PositionKeepsWhatIsNegativeAndTakesEmptyAsZero)
{
    struct PositionCase {
        char const* numbers;
        WindowFrame frame;
    };
    PositionCase const cases[] = {
        { "100,50", { 50, 100, 300, 200 } },
        { "-1,-1,640,480", { 10, 20, 640, 480 } },
        { ",,300,200", { 0, 0, 300, 200 } },
        { "x,7,0,-5", { 7, 20, 300, 200 } },
    };
    for (PositionCase const& position : cases) {
        test.windows.frame = { 10, 20, 300, 200 };
        Window(std::string("POSITION,#notepad,") + position.numbers);
        WindowFrame const& moved = test.windows.frame;
        EXPECT_EQ((std::vector<int> { moved.left, moved.top, moved.width, moved.height }),
            (std::vector<int> { position.frame.left, position.frame.top, position.frame.width, position.frame.height }))
            << position.numbers;
    }
}

TEST_F(WindowsTest, WinPosLettersAndTheirError)
{
    EXPECT_EQ(Call(WindowPositionFunction, "#notepad,ltwhs"), "10|20|300|200|1");
    EXPECT_TRUE(test.runtime.SuccessFlag);
    EXPECT_EQ(Call(WindowPositionFunction, "#notepad,LX"), "10|10");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorInvalidValue);
    test.runtime.ErrorCode = ErrorNone;
    EXPECT_EQ(Call(WindowPositionFunction, "#notepad,X"), "-32767");
    EXPECT_FALSE(test.runtime.SuccessFlag);
    test.runtime.ErrorCode = ErrorNone;
    EXPECT_EQ(Call(WindowPositionFunction, "nosuch,X"), "");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
    EXPECT_FALSE(test.runtime.SuccessFlag);
}

TEST_F(WindowsTest, InformationLettersRepeatTheFieldBefore)
{
    EXPECT_EQ(Call(ActiveWindowFunction, "ICXN"), "%4194304|Notepad|Notepad|Untitled - Notepad");
    EXPECT_EQ(Call(ActiveWindowFunction, "XN"), "Untitled - Notepad");
    EXPECT_EQ(Call(ActiveWindowFunction, ""), "Untitled - Notepad");
    test.windows.windows.clear();
    EXPECT_EQ(Call(ActiveWindowFunction, "ICN"), "");
}

TEST_F(WindowsTest, MessagesStayWithinTheSharedBuffer)
{
    test.windows.windows.front().title = std::string(300, 'T');
    struct MessageCase {
        char const* arguments;
        std::string result;
    };
    MessageCase const cases[] = {
        // The room counts the closing NUL: at most one byte less of text.
        { "#notepad,13,5,7340032", "TTTT" },
        { "#notepad,13,2,7340032", "T" },
        { "#notepad,13,999,7340032", std::string(255, 'T') },
        { "#notepad,13,256,7340032", std::string(255, 'T') },
        { "#notepad,13,255,7340032", std::string(254, 'T') },
        // No room: nothing is copied, the buffer keeps what it held.
        { "#notepad,13,0,7340032", std::string(254, 'T') },
        // Room for the NUL alone: the buffer is emptied.
        { "#notepad,13,1,7340032", "" },
        { "#notepad,13,10,text", "0" },
        { "#notepad,13,10,12345", "0" },
        { "#notepad,14,0,0", "300" },
        { "#notepad,14,,0", "" },
        { "#notepad,99,1,1", "0" },
        { "#notepad,0,1,1", "" },
        { "nosuch,14,0,0", "" },
        { "#notepad,12,0,Short", "1" },
        { "#notepad,14,0,0", "5" },
        { "#notepad,16,0,0", "0" },
    };
    for (MessageCase const& message : cases)
        EXPECT_EQ(Call(SendMessageFunction, message.arguments), message.result) << message.arguments;
}

TEST_F(WindowsTest, ClickIsRelativeToTheOuterCorner)
{
    Window("RCLICK,#notepad,5,7");
    EXPECT_EQ(test.windows.input, (std::vector<std::string> { "move 15,27", "right down", "right up" }));
}

}
}
