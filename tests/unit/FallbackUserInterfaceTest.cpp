#include "TestRuntime.h"

#include "host/FallbackUserInterface.h"
#include "boxes/MessageBox.h"
#include "platform/PortUnavailable.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::MemoryFileSystem;
using testing::RecordingConsole;

class IgnoredEvents final : public DialogEventSink {
public:
    void ControlEvent(ControlId, ControlEventKind) override { }
    void PictureClicked(ControlId, MouseButton, int, int) override { }
    void MenuChosen(std::string const&) override { }
    void FilesDropped(std::vector<std::string> const&) override { }
    void CloseRequested() override { }
};

struct Fallback {
    RecordingConsole console;
    MemoryFileSystem fileSystem;
    FallbackUserInterface userInterface { console, fileSystem };
};

MessageBoxRequest Box(std::int32_t style, std::string text = "Delete all?")
{
    MessageBoxRequest request = DecodeMessageBoxStyle(style);
    request.caption = "Cleaner";
    request.text = std::move(text);
    return request;
}

TEST(FallbackUserInterface, ABoxThatOnlyInformsIsPrintedAndAnsweredWithItsButton)
{
    struct Case {
        std::int32_t style;
        std::string text;
        std::string printed;
    };
    Case const cases[] = {
        { 64, "Saved", "Cleaner: Saved" },
        { 48, "Run time error   1\rat line   4", "Cleaner: Run time error   1\nat line   4" },
        { 0, "caf\xE9 \xE2\x82\xAC", "Cleaner: caf\xC3\xA9 \xE2\x82\xAC" },  // Windows-1252 and UTF-8 as a person reads them
        { 15, "Unknown buttons", "Cleaner: Unknown buttons" },  // a button set beyond the table shows one OK
    };
    for (auto const& testCase : cases) {
        Fallback fallback;
        fallback.console.terminal = true;
        EXPECT_EQ(fallback.userInterface.ShowMessageBox(Box(testCase.style, testCase.text)), 1) << testCase.text;
        EXPECT_EQ(fallback.console.lines, std::vector<std::string> { testCase.printed });
        EXPECT_TRUE(fallback.console.questions.empty()) << "nothing is asked";
    }
}

TEST(FallbackUserInterface, ABoxThatAsksIsAnsweredOnTheTerminal)
{
    struct Case {
        std::int32_t style;
        std::vector<std::string> typed;
        int answer;
    };
    Case const cases[] = {
        { 3, { "1" }, 6 },  // Yes, No, Cancel by number
        { 3, { "2" }, 7 },
        { 3, { " no " }, 7 },  // by the button's word, any case
        { 3, { "" }, 2 },  // Enter: Cancel
        { 3, { "\x1b" }, 2 },  // Escape: Cancel
        { 3, { "abc\x1b" }, 2 },
        { 3, {}, 2 },  // the end of input: Cancel
        { 1, { "4", "0", "OK" }, 1 },  // asked again until a button is chosen
        { 4, { "", "\x1b", "2" }, 7 },  // Yes/No has no Cancel: Enter and Escape ask again
        { 2, { "retry" }, 4 },
        { 6, { "Try again" }, 10 },
        { 6, { "3" }, 11 },
        { 3 + 256, { "" }, 2 },  // the default button does not answer for the user
    };
    for (auto const& testCase : cases) {
        Fallback fallback;
        fallback.console.terminal = true;
        fallback.console.answers = testCase.typed;
        EXPECT_EQ(fallback.userInterface.ShowMessageBox(Box(testCase.style)), testCase.answer) << testCase.style;
        ASSERT_FALSE(fallback.console.questions.empty());
        EXPECT_NE(fallback.console.questions.front().find("Cleaner: Delete all?"), std::string::npos);
        EXPECT_EQ(fallback.console.questions.size(), std::max<std::size_t>(testCase.typed.size(), 1));
    }
}

TEST(FallbackUserInterface, TheQuestionListsTheButtonsAsNumberedChoices)
{
    Fallback fallback;
    fallback.console.terminal = true;
    fallback.console.answers = { "1" };
    fallback.userInterface.ShowMessageBox(Box(3));
    EXPECT_EQ(fallback.console.questions.front(), "Cleaner: Delete all?\n  1) Yes  2) No  3) Cancel\nChoose 1-3 (Enter or Escape: Cancel): ");
}

TEST(FallbackUserInterface, TheEndOfInputOnABoxWithoutCancelEndsTheRun)
{
    Fallback fallback;
    fallback.console.terminal = true;
    try {
        fallback.userInterface.ShowMessageBox(Box(4));
        FAIL() << "answered without a person";
    } catch (PortUnavailable const& failure) {
        EXPECT_EQ(failure.message, "the message box \"Cleaner: Delete all?\" got no answer: the input ended");
    }
}

TEST(FallbackUserInterface, WithNoOneToAskEveryAskingBoxEndsTheRunNamingIt)
{
    Fallback fallback;
    fallback.console.terminal = false;
    IgnoredEvents events;
    struct Case {
        std::function<void()> show;
        std::string message;
    };
    std::string const reason = " asks a question and there is no display to show it (DISPLAY, WAYLAND_DISPLAY) and no terminal to ask on";
    Case const cases[] = {
        { [&] { fallback.userInterface.ShowMessageBox(Box(4)); }, "the message box \"Cleaner: Delete all?\"" + reason },
        { [&] { fallback.userInterface.ShowMessageBox(Box(1, "Go on?")); }, "the message box \"Cleaner: Go on?\"" + reason },
        { [&] { fallback.userInterface.ShowInputBox({ "Login", "Name:", "Fred", false, {} }); }, "the input box \"Login: Name:\"" + reason },
        { [&] { fallback.userInterface.ShowInputBox({ "Login", "Secret:", "", true, {} }); }, "the input box \"Login: Secret:\"" + reason },
        { [&] { fallback.userInterface.ChooseFile({ "Pick one", "", "", {} }); }, "the file chooser \"Pick one\"" + reason },
        { [&] { fallback.userInterface.ChooseFolder({ "Where to?", "", {} }); }, "the folder chooser \"Where to?\"" + reason },
        { [&] { fallback.userInterface.CreateDialogWindow(events); },
            "the dialog window cannot be shown: there is no display (DISPLAY, WAYLAND_DISPLAY) and no test mode (--headless)" },
    };
    for (auto const& testCase : cases) {
        try {
            testCase.show();
            ADD_FAILURE() << "answered without a person: " << testCase.message;
        } catch (PortUnavailable const& failure) {
            EXPECT_EQ(failure.message, testCase.message);
        }
    }
    EXPECT_TRUE(fallback.console.questions.empty());
}

TEST(FallbackUserInterface, InputBoxesAndChoosersReadALine)
{
    struct Case {
        std::string name;
        std::function<std::optional<std::string>(FallbackUserInterface&)> show;
        std::vector<std::string> typed;
        std::optional<std::string> result;
        bool hidden;
        std::string question;
    };
    InputBoxRequest name { "Login", "Name:", "Fred", false, {} };
    InputBoxRequest password { "Login", "Secret:", "old", true, {} };
    auto input = [](InputBoxRequest request) { return [request](FallbackUserInterface& ui) { return ui.ShowInputBox(request); }; };
    auto file = [](FallbackUserInterface& ui) { return ui.ChooseFile({ "Pick one", "*.txt", "", {} }); };
    auto folder = [](FallbackUserInterface& ui) { return ui.ChooseFolder({ "Where to?", "", {} }); };
    Case const cases[] = {
        { "typed text", input(name), { "Anna Lee" }, "Anna Lee", false, "Login: Name:\n(now: Fred)\nText (Enter or Escape: Cancel): " },
        { "Enter cancels", input(name), { "" }, std::nullopt, false, "" },
        { "Escape cancels", input(name), { "An\x1b" }, std::nullopt, false, "" },
        { "the end of input cancels", input(name), {}, std::nullopt, false, "" },
        { "a password is read hidden and its preset text not shown", input(password), { "s3cret" }, "s3cret", true,
            "Login: Secret:\nPassword (Enter or Escape: Cancel): " },
        { "a file is made absolute", file, { " notes.txt " }, "/work/notes.txt", false, "Pick one\nFile (Enter or Escape: Cancel): " },
        { "an absolute file stays", file, { "/etc/hosts" }, "/etc/hosts", false, "" },
        { "a file chooser cancelled", file, { "" }, std::nullopt, false, "" },
        { "a folder", folder, { "out" }, "/work/out", false, "Where to?\nFolder (Enter or Escape: Cancel): " },
        { "a folder chooser cancelled", folder, { "\x1b" }, std::nullopt, false, "" },
    };
    for (auto const& testCase : cases) {
        Fallback fallback;
        fallback.console.terminal = true;
        fallback.console.answers = testCase.typed;
        EXPECT_EQ(testCase.show(fallback.userInterface), testCase.result) << testCase.name;
        ASSERT_EQ(fallback.console.questions.size(), 1u) << testCase.name;
        EXPECT_EQ(fallback.console.hiddenQuestions.front(), testCase.hidden) << testCase.name;
        if (!testCase.question.empty()) {
            EXPECT_EQ(fallback.console.questions.front(), testCase.question) << testCase.name;
        }
    }
}

TEST(FallbackUserInterface, TheDesktopsFacilitiesAreAbsent)
{
    Fallback fallback;
    EXPECT_EQ(fallback.userInterface.PrimaryScreen().width, 0);
    EXPECT_EQ(fallback.userInterface.MousePosition(), std::make_pair(0, 0));
    EXPECT_EQ(fallback.userInterface.ClipboardText(), std::nullopt);
    EXPECT_FALSE(fallback.userInterface.SetClipboardText("x"));
    EXPECT_FALSE(fallback.userInterface.ClearClipboard());
    fallback.userInterface.Beep();
    EXPECT_TRUE(fallback.console.lines.empty());
}

}
}
