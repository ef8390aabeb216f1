#include "TestRuntime.h"

#include "dialogs/Dialog.h"
#include "dialogs/DialogElements.h"
#include "interp/ErrorCodes.h"
#include "interp/MainLoop.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::FakeControl;
using testing::FakeDialogWindow;
using testing::TestRuntime;
using Lines = std::vector<std::string>;

// Runs lines through the main loop and keeps the dialog for inspection.
struct DialogRun {
    explicit DialogRun(Lines lines, int pixelsPerInch = 96)
    {
        test.userInterface.loadablePictures = { "/work/pic.bmp", "/work/pic2.bmp", "/work/tray.ico" };
        test.fileSystem.files["/work/pic.bmp"] = "BM";
        test.runtime.ScriptDirectory = "/work/";
        test.userInterface.screen.pixelsPerInch = pixelsPerInch;
        test.runtime.SetScript(std::move(lines));
        MainLoop(test.runtime);
    }
    FakeDialogWindow& Window() { return *test.userInterface.dialog; }
    FakeControl& Control(std::string const& name)
    {
        FakeControl* control = Window().Named(name);
        if (!control)
            throw std::runtime_error("no control " + name);
        return *control;
    }
    TestRuntime test;
};

struct CreateCase {
    char const* name;
    Lines lines;
    int error;
    int line;  // where the run stopped, counted from 1
};

TEST(DialogCreate, ErrorsAndWhereTheyStop)
{
    CreateCase const cases[] = {
        { "a plain dialog", { "DIALOG CREATE,Test,-1,0,200,100", "STOP" }, 0, 2 },
        { "no title", { "DIALOG CREATE" }, ErrorRequiredArgumentMissing, 1 },
        { "a second dialog", { "DIALOG CREATE,A,0,0,10,10", "DIALOG CREATE,B,0,0,10,10" }, ErrorDialogExists, 2 },
        { "T(X) is no element: position 2 is not listed", { "DIALOG CREATE,T,0,0,10,10,T(X)" }, ErrorUnknownSubCommand, 1 },
        { "B(OK;10;10) is a button", { "DIALOG CREATE,T,0,0,10,10,B(OK;10;10)", "STOP" }, 0, 2 },
        { "STATUSLIST(S1) is a status bar", { "DIALOG CREATE,T,0,0,10,10,STATUSLIST(S1)", "STOP" }, 0, 2 },
        { "DLGTYPE(ONTOP;) is accepted", { "DIALOG CREATE,T,0,0,10,10,DLGTYPE(ONTOP;)", "STOP" }, 0, 2 },
        { "an empty DLGTYPE word", { "DIALOG CREATE,T,0,0,10,10,DLGTYPE(ONTOP;;NOSYS)" }, ErrorUnknownSubCommand, 1 },
        { "a colour not in the table", { "DIALOG CREATE,T,0,0,10,10,STYLE(S1;;;;pink)" }, ErrorUnknownSubCommand, 1 },
        { "a style below 7 points", { "DIALOG CREATE,T,0,0,10,10,STYLE(S1;Arial;6)" }, ErrorUnknownSubCommand, 1 },
        { "a style defined twice", { "DIALOG CREATE,T,0,0,10,10,STYLE(S1),STYLE(s1)" }, ErrorStyleDefinedTwice, 1 },
        { "an unknown edit option", { "DIALOG CREATE,T,0,0,10,10,EDIT(E1;10;10;;;x;FOO)" }, ErrorOptionNotAccepted, 1 },
        { "a control name that is no identifier", { "DIALOG CREATE,T,0,0,10,10,EDIT(1x)" }, ErrorInvalidControl, 1 },
        { "two controls of one name", { "DIALOG CREATE,T,0,0,10,10,EDIT(E1),CHECK(e1)" }, ErrorControlNotCreated, 1 },
        { "a status name that is no identifier", { "DIALOG CREATE,T,0,0,10,10,STATUS(a b)" }, ErrorControlNotCreated, 1 },
        { "a picture option not in the list", { "DIALOG CREATE,T,0,0,10,10,BITMAP(P;0;0;;;;HUGE)" }, ErrorOptionNotAccepted, 1 },
        { "a tray icon that cannot be read", { "DIALOG CREATE,T,0,0,10,10,TASKICON(I1;missing.ico)" }, ErrorPictureNotLoaded, 1 },
        { "a missing picture is no error", { "DIALOG CREATE,T,0,0,10,10,BITMAP(B1;10;10;;;missing.bmp)", "STOP" }, 0, 2 },
        { "continuation lines", { "DIALOG CREATE,T,0,0,10,10,-", "EDIT(E1),-", "EDIT(E2)", "STOP" }, 0, 4 },
        { "a continuation past the last line", { "DIALOG CREATE,T,0,0,10,10,-" }, -1, 0 },
        { "sub-commands before the dialog", { "DIALOG TITLE,x" }, ErrorNoDialog, 1 },
        { "DIALOG alone without a dialog", { "DIALOG" }, ErrorNoDialog, 1 },
        { "an unknown sub-command", { "DIALOG CREATE,T,0,0,10,10", "DIALOG FROB" }, ErrorUnknownSubCommand, 2 },
    };
    for (CreateCase const& test : cases) {
        if (test.error < 0) {
            DialogRun* run = nullptr;
            EXPECT_THROW(run = new DialogRun(test.lines), std::out_of_range) << test.name;
            delete run;
            continue;
        }
        DialogRun run(test.lines);
        EXPECT_EQ(run.test.runtime.ErrorCode, test.error) << test.name;
        EXPECT_EQ(run.test.runtime.CurrentLine, test.line) << test.name;
        // An element's error leaves the window hidden and no dialog active.
        if (test.error != 0 && run.test.userInterface.dialog && run.test.runtime.DlgForm) {
            EXPECT_EQ(run.Window().shown, run.test.runtime.DialogActive) << test.name;
        }
    }
}

TEST(DialogCreate, GeometryScalingAndCentring)
{
    DialogRun centred({ "DIALOG CREATE,Test,-1,0,200,100", "STOP" });
    EXPECT_TRUE(centred.Window().centred);
    EXPECT_EQ(centred.Window().width, 200);
    EXPECT_EQ(centred.Window().height, 120);
    EXPECT_TRUE(centred.Window().shown);
    EXPECT_EQ(centred.Window().title, "Test");

    DialogRun missingTop({ "DIALOG CREATE,Test,,5,200,100", "STOP" });
    EXPECT_FALSE(missingTop.Window().centred);
    EXPECT_EQ(missingTop.Window().top, 0);
    DialogRun textTop({ "DIALOG CREATE,Test,x,5,200,100", "STOP" });
    EXPECT_TRUE(textTop.Window().centred);
    DialogRun savedPosition({ "DIALOG CREATE,Test,-1,5,200,100,DLGTYPE(SAVEPOS)", "STOP" });
    EXPECT_EQ(savedPosition.Window().top, 154);
    EXPECT_EQ(savedPosition.Window().left, 27);
}

TEST(DialogCreate, ControlsGetTheirDefaultsFieldsAndOptions)
{
    DialogRun run({
        "DIALOG CREATE,T,0,0,400,300,STYLE(Big;Arial;14;BC;yel;DKBLUE),STYLE(S2;;;;;),"
        "BUTTON(OK;170;100),BUTTON(Cancel;170;170;;;Quit),EDIT(E1;10;10;;;abc;PASSWORD;EXIT),"
        "RADIO(R1;10;10;;;Size;Small|Medium|Large;medium),LIST(L1;10;10),TEXT(T1;10;10;;;Hello;big),"
        "TEXT(T2;10;10;200;40;Long text),CHECK(C1;10;10;;;Agree;2;CLICK),COMBO(K1;1;1;;;x;LIST;SORTED),"
        "PROGRESS(P1;1;1;;;42),STATUS(sb;Ready),POPUP(Open|Save as|&Exit)",
        "STOP",
    });
    ASSERT_EQ(run.test.runtime.ErrorCode, 0);
    FakeControl& ok = run.Control("OK");
    EXPECT_EQ(ok.text, "OK");
    EXPECT_TRUE(ok.defaultButton);
    EXPECT_EQ(ok.bounds.width, 64);
    EXPECT_EQ(ok.bounds.height, 24);
    EXPECT_EQ(ok.bounds.top, 170);
    EXPECT_EQ(ok.bounds.left, 100);
    EXPECT_EQ(run.Control("Cancel").text, "Quit");
    EXPECT_FALSE(run.Control("Cancel").defaultButton);
    FakeControl& edit = run.Control("E1");
    EXPECT_TRUE(edit.password);
    EXPECT_TRUE(edit.events.contains(ControlEventKind::Exit));
    EXPECT_EQ(edit.bounds.height, 18);
    FakeControl& radio = run.Control("R1");
    EXPECT_EQ(radio.items, (Lines { "Small", "Medium", "Large" }));
    EXPECT_EQ(radio.selected, 1);
    EXPECT_EQ(radio.bounds.height, 72);
    EXPECT_EQ(run.Control("L1").bounds.height, 144);
    EXPECT_EQ(run.Control("L1").bounds.width, 180);
    FakeControl& text = run.Control("T1");
    EXPECT_TRUE(text.autoSize);
    EXPECT_FALSE(text.wordWrap);
    EXPECT_EQ(text.alignment, TextAlignment::Centre);
    EXPECT_EQ(text.font, (FontStyle { "Arial", 14, true, false }));
    ASSERT_TRUE(text.colours);
    EXPECT_EQ(text.colours->first, (Colour { false, 255, 255, 0 }));
    EXPECT_EQ(text.colours->second, (Colour { false, 0, 0, 128 }));
    EXPECT_TRUE(run.Control("T2").wordWrap);
    EXPECT_FALSE(run.Control("T2").autoSize);
    EXPECT_EQ(run.Control("C1").value, 2);
    EXPECT_TRUE(run.Control("C1").events.contains(ControlEventKind::Click));
    EXPECT_TRUE(run.Control("K1").dropDownList);
    EXPECT_TRUE(run.Control("K1").sorted);
    EXPECT_EQ(run.Control("P1").value, 42);
    EXPECT_EQ(run.Control("SB").text, "Ready");
    EXPECT_EQ(run.Control("SB").bounds.height, 18);
    EXPECT_EQ(run.Window().menus.back(), (Lines { "Open", "Save as", "&Exit" }));
    // The first control that takes the focus has it.
    EXPECT_EQ(run.Window().focus, run.test.runtime.DlgForm->FindControl("OK")->id);

    StyleRecord const* plain = run.test.runtime.DlgForm->FindStyle("s2");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->fontName, "MS Sans Serif");
    EXPECT_EQ(plain->size, 8);
    EXPECT_TRUE(plain->background.buttonFace);
    EXPECT_EQ(plain->foreground, (Colour { false, 0, 0, 0 }));
}

TEST(DialogCreate, RadioItemsPicturesAndStylesNamedLikeOptions)
{
    std::string longItem(150, 'x');
    DialogRun run({
        "DIALOG CREATE,T,0,0,400,300,RADIO(R1;10;10;;;Size;;x),RADIO(R2;10;10;;;S;" + longItem + "),"
        "STYLE(CLICK;;;;;),CHECK(C1;10;10;;;Agree;0;CLICK),"
        "BITMAP(B1;10;10;;;pic.bmp;HAND),BITMAP(B2;50;10;;;pic2.bmp;C),BITMAP(B3;1;1;;;missing.bmp),POPUP()",
        "STOP",
    });
    ASSERT_EQ(run.test.runtime.ErrorCode, 0);
    EXPECT_EQ(run.Control("R1").items, (Lines { "" }));
    EXPECT_EQ(run.Control("R1").selected, -1);
    EXPECT_EQ(run.Control("R2").items, (Lines { std::string(98, 'x'), std::string(51, 'x') }));
    // A style named CLICK hides the option.
    EXPECT_FALSE(run.Control("C1").events.contains(ControlEventKind::Click));
    EXPECT_TRUE(run.Control("B1").clickable);
    EXPECT_EQ(run.Control("B1").cursor, PictureCursor::Hand);
    EXPECT_EQ(run.Control("B2").cursor, PictureCursor::Hand);
    EXPECT_FALSE(run.Control("B3").visible);
    EXPECT_EQ(run.Window().menus.back(), (Lines { "" }));
}

TEST(DialogCreate, ScalesSizesButNotTheWindowsPlace)
{
    DialogRun run({ "OPTION SCALE,96", "DIALOG CREATE,Test,30,40,200,100,LIST(L1;10;10),RADIO(R1;8;8;;;S;a|b)", "STOP" }, 120);
    EXPECT_EQ(run.Window().width, 250);
    EXPECT_EQ(run.Window().height, 125 + 20);
    EXPECT_EQ(run.Window().top, 30);
    EXPECT_EQ(run.Window().left, 40);
    // Defaults are scaled too, with the line height of this screen: 120 / 6 + 2.
    EXPECT_EQ(run.Control("L1").bounds.height, 8 * 22 * 120 / 96);
    EXPECT_EQ(run.Control("L1").bounds.top, 12);
    // A radio group's computed height is not.
    EXPECT_EQ(run.Control("R1").bounds.height, 54);
}

}
}
