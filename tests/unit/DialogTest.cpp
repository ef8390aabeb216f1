#include "TestRuntime.h"

#include "dialogs/Dialog.h"
#include "dialogs/DialogElements.h"
#include "dialogs/DialogOperations.h"
#include "dialogs/DialogState.h"
#include "host/RunCycle.h"
#include "interp/ErrorCodes.h"
#include "interp/MainLoop.h"
#include "interp/UnexpectedError.h"
#include "robot/BoxAutomation.h"

#include <functional>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::FakeControl;
using testing::FakeDialogWindow;
using testing::TestRuntime;
using Lines = std::vector<std::string>;

// Runs lines through the main loop and keeps the dialog for inspection.
struct DialogRun {
    explicit DialogRun(Lines lines, int pixelsPerInch = 96, std::function<void(TestRuntime&)> const& prepare = {})
    {
        if (prepare)
            prepare(test);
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
        if (test.error != 0 && run.test.userInterface.dialog && DialogStateOf(run.test.runtime).form) {
            EXPECT_EQ(run.Window().shown, DialogStateOf(run.test.runtime).active) << test.name;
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
    EXPECT_TRUE(DialogStateOf(run.test.runtime).form->FindControl("K1")->sorted);
    EXPECT_EQ(run.Control("P1").value, 42);
    EXPECT_EQ(run.Control("SB").text, "Ready");
    EXPECT_EQ(run.Control("SB").bounds.height, 18);
    EXPECT_EQ(run.Window().menus.back(), (Lines { "Open", "Save as", "&Exit" }));
    // The first control that takes the focus has it.
    EXPECT_EQ(run.Window().focus, DialogStateOf(run.test.runtime).form->FindControl("OK")->id);

    StyleRecord const* plain = DialogStateOf(run.test.runtime).form->FindStyle("s2");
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

namespace velmora {
namespace {

Lines WithDialog(Lines body)
{
    Lines lines { "DIALOG CREATE,T,0,0,400,300,EDIT(E1;1;1;;;abc),COMBO(K1),CHECK(C1),LIST(L1;1;1;;;CLICK),"
                  "RADIO(R1;1;1;;;S;Small|Medium|Large),PROGRESS(P1),BITMAP(B1;1;1;;;;CLICK),TEXT(T1),"
                  "STATUS(SB;x),BUTTON(OK),TASKICON(I1;;tip),POPUP(Open|Save)" };
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("STOP");
    return lines;
}

TEST(DialogOperations, SetClearAndTextPerKind)
{
    DialogRun run(WithDialog({
        "DIALOG SET,E1,new", "%A = @DLGTEXT(e1)",
        "DIALOG SET,L1,apple", "DIALOG SET,C1,1", "%B = @DLGTEXT(C1)",
        "DIALOG SET,R1,LARGE", "%C = @DLGTEXT(R1)", "DIALOG SET,P1,150",
        "DIALOG SET,T1,Done", "DIALOG SET,SB,Ready", "DIALOG SET,OK,Go",
        "DIALOG SET,I1," + std::string(70, 't'),
        "DIALOG SET,K1,typed", "%D = @DLGTEXT(K1)",
    }));
    ASSERT_EQ(run.test.runtime.ErrorCode, 0);
    auto& variables = run.test.runtime.VariableTable;
    EXPECT_EQ(variables[9].Text(), "new");
    EXPECT_EQ(run.Control("L1").items, (Lines { "apple" }));
    EXPECT_EQ(variables[10].Text(), "1");
    EXPECT_EQ(variables[11].Text(), "Large");
    EXPECT_EQ(run.Control("P1").value, 100);
    EXPECT_EQ(run.Control("T1").text, "Done");
    EXPECT_EQ(run.Control("SB").text, "Ready");
    EXPECT_EQ(run.Control("OK").text, "Go");
    EXPECT_EQ(run.Control("I1").text, std::string(64, 't'));
    EXPECT_EQ(variables[12].Text(), "typed");

    // After the user selects an item, SET replaces it and CLEARSEL removes it.
    run.Control("L1").selected = 0;
    EXPECT_TRUE(SetControlValue(run.test.runtime, "L1", "pear"));
    EXPECT_EQ(run.Control("L1").items, (Lines { "pear" }));
    run.Control("L1").selected = 0;
    ClearControl(run.test.runtime, "L1", true);
    EXPECT_EQ(run.Control("L1").items, (Lines {}));
    EXPECT_TRUE(SetControlValue(run.test.runtime, "C1", ""));
    EXPECT_EQ(run.Control("C1").value, 0);
}

struct OperationCase {
    char const* name;
    Lines body;
    int error;
};

TEST(DialogOperations, RefusalsAndTheirCodes)
{
    OperationCase const cases[] = {
        { "SET on a missing control", { "DIALOG SET,nosuch,x" }, ErrorInvalidControl },
        { "HIDE on a missing control", { "DIALOG HIDE,nosuch" }, ErrorInvalidControl },
        { "HIDE on no identifier does nothing", { "DIALOG HIDE,1x" }, 0 },
        { "HIDE without a name", { "DIALOG HIDE" }, ErrorRequiredArgumentMissing },
        { "@DLGTEXT of a text", { "%A = @DLGTEXT(T1)" }, ErrorInvalidControl },
        { "CLEAR of a button", { "DIALOG CLEAR,OK" }, ErrorInvalidControl },
        { "CLEAR of a tray icon", { "DIALOG CLEARSEL,I1" }, ErrorInvalidControl },
        { "PARSE into a control that cannot be set", { "PARSE \"%A;nosuch\",a|b" }, ErrorInvalidAssignmentTarget },
        { "PARSE into a control", { "PARSE \"%A;E1\",a|b" }, 0 },
        { "POPUP opens the last menu", { "DIALOG POPUP" }, 0 },
        { "CURSOR", { "DIALOG CURSOR,wait" }, 0 },
    };
    for (OperationCase const& test : cases) {
        DialogRun run(WithDialog(test.body));
        EXPECT_EQ(run.test.runtime.ErrorCode, test.error) << test.name;
    }
}

TEST(DialogOperations, ClearingVisibilityFocusAndTheTray)
{
    DialogRun run(WithDialog({
        "DIALOG SET,L1,a", "DIALOG SET,L1,b", "DIALOG CLEARSEL,L1", "DIALOG CLEAR,E1", "DIALOG CLEAR,R1",
        "DIALOG HIDE,E1", "DIALOG DISABLE,C1", "DIALOG DISABLE,I1", "DIALOG CLEAR,B1", "DIALOG FOCUS,L1",
        "DIALOG CURSOR,wait", "DIALOG POPUP", "PARSE \"%A;K1\",x|y",
    }));
    ASSERT_EQ(run.test.runtime.ErrorCode, 0);
    // Nothing was selected: CLEARSEL removes nothing.
    EXPECT_EQ(run.Control("L1").items, (Lines { "a", "b" }));
    EXPECT_EQ(run.Control("E1").text, "");
    EXPECT_FALSE(run.Control("E1").visible);
    EXPECT_FALSE(run.Control("C1").enabled);
    EXPECT_FALSE(run.Control("I1").trayActive);
    EXPECT_FALSE(run.Control("B1").visible);
    EXPECT_EQ(run.Window().focus, DialogStateOf(run.test.runtime).form->FindControl("L1")->id);
    EXPECT_TRUE(run.test.userInterface.busyCursor);
    EXPECT_EQ(run.Window().shownMenus, (std::vector<int> { 1 }));
    EXPECT_EQ(run.Control("K1").text, "y");

    // The focus on a hidden control is refused by the toolkit: an unexpected error.
    EXPECT_THROW(DialogRun(WithDialog({ "DIALOG HIDE,E1", "DIALOG FOCUS,E1" })), UnexpectedError);
}

TEST(DialogEvents, TextsFromTheWindow)
{
    DialogRun run(WithDialog({}));
    Dialog& dialog = *DialogStateOf(run.test.runtime).form;
    std::string& event = run.test.runtime.PendingEvent;
    auto id = [&](char const* name) { return dialog.FindControl(name)->id; };
    dialog.ControlEvent(id("OK"), ControlEventKind::Button);
    EXPECT_EQ(event, "OKBUTTON");
    dialog.ControlEvent(id("L1"), ControlEventKind::Click);
    EXPECT_EQ(event, "L1CLICK");
    dialog.ControlEvent(id("E1"), ControlEventKind::Exit);
    EXPECT_EQ(event, "E1EXIT");
    dialog.ControlEvent(id("I1"), ControlEventKind::TrayClick);
    EXPECT_EQ(event, "I1ICON");
    dialog.MenuChosen("Save as");
    EXPECT_EQ(event, "SAVE ASMENU");
    dialog.MenuChosen("&Open");
    EXPECT_EQ(event, "&OPENMENU");
    dialog.PictureClicked(id("B1"), MouseButton::Right, 5, 7);
    EXPECT_EQ(event, "B1CLICK");
    EXPECT_EQ(DialogStateOf(run.test.runtime).lastClick.button, "RIGHT");
    EXPECT_EQ(DialogStateOf(run.test.runtime).lastClick.x, 5);
    EXPECT_EQ(DialogStateOf(run.test.runtime).lastClick.y, 7);
    // Drops count only where the window accepts them.
    event.clear();
    dialog.FilesDropped({ "/tmp/a" });
    EXPECT_EQ(event, "");
    EXPECT_FALSE(dialog.pendingDrop);
    dialog.CloseRequested();
    EXPECT_EQ(event, "CLOSE");
}

TEST(DialogFunctions, ClickMousePositionAndChoosers)
{
    DialogRun run(WithDialog({
        "%A = @CLICK(BXY)", "%B = @CLICK(R,0,0,30,30)", "%C = @CLICK(R,0,15,30,30)", "%D = @CLICK(Q)",
        "%E = @MOUSEPOS(Y)", "%F = @MOUSEPOS()",
        "%G = @FILEDLG(*.html)", "%H = @FILEDLG()", "%I = @DIRDLG(,desk)",
    }), 96, [](TestRuntime& test) {
        DialogStateOf(test.runtime).lastClick = { "LEFT", 10, 20 };
        test.userInterface.mouse = { 300, 400 };
    });
    ASSERT_EQ(run.test.runtime.ErrorCode, 0);
    auto& variables = run.test.runtime.VariableTable;
    EXPECT_EQ(variables[9].Text(), "LEFT|10|20");
    EXPECT_EQ(variables[10].Text(), "1");
    EXPECT_EQ(variables[11].Text(), "");
    EXPECT_EQ(variables[12].Text(), "");
    EXPECT_EQ(variables[13].Text(), "400");
    EXPECT_EQ(variables[14].Text(), "300|400");
    auto& fileChoosers = run.test.userInterface.fileChoosers;
    ASSERT_EQ(fileChoosers.size(), 2u);
    EXPECT_EQ(fileChoosers[0].filter, "HTM files (*.html)|*.html");
    EXPECT_EQ(fileChoosers[0].title, "Choose file");
    EXPECT_EQ(fileChoosers[1].filter, "All files (*.*)|*.*");
    ASSERT_EQ(run.test.userInterface.folderChoosers.size(), 1u);
    EXPECT_EQ(run.test.userInterface.folderChoosers[0].title, "Choose a directory");
    EXPECT_FALSE(run.test.runtime.SuccessFlag);
}

TEST(DialogFunctions, NeedTheDialog)
{
    DialogRun run({ "%A = @FILEDLG(x)", "STOP" });
    EXPECT_EQ(run.test.runtime.ErrorCode, ErrorNoDialog);
    DialogRun text({ "%A = @DLGTEXT(E1)", "STOP" });
    EXPECT_EQ(text.test.runtime.ErrorCode, ErrorNoDialog);
}

}
}

namespace velmora {
namespace {

// A run with a robot plan: dialog steps are done while the script waits.
struct RobotRun {
    RobotRun(std::string const& plan, Lines lines)
        : automation(test.console, true, std::get<Robot>(Robot::Parse(plan)))
        , runtime(test.ports, test.builtins, automation, BuiltinHooks())
    {
        runtime.SetScript(std::move(lines));
        try {
            MainLoop(runtime);
            automation.CheckAllStepsUsed();
        } catch (RobotFailure const& robotFailure) {
            failure = robotFailure.message;
        }
    }
    TestRuntime test;
    BoxAutomation automation;
    Runtime runtime;
    std::string failure;
};

TEST(RobotDialogSteps, EachStepReachesTheScriptAsItsEvent)
{
    RobotRun run("click OK\nchoose L1 \"b\"\ntype E1 \"typed\"\nwait 2000\nclose\nmenu \"Save\"\nsnap \"shot.png\"\nclick OK\n",
        WithDialog({
            "DIALOG SET,L1,a", "DIALOG SET,L1,b",
            "WAIT EVENT", "%A = @EVENT()", "WAIT EVENT", "%B = @EVENT()@DLGTEXT(L1)", "WAIT EVENT,1", "%C = @EVENT()@DLGTEXT(E1)",
            "WAIT EVENT", "%D = @EVENT()", "WAIT EVENT", "%E = @EVENT()", "WAIT EVENT", "%F = @EVENT()",
        }));
    EXPECT_EQ(run.failure, "");
    auto& variables = run.runtime.VariableTable;
    EXPECT_EQ(variables[9].Text(), "OKBUTTON");
    EXPECT_EQ(variables[10].Text(), "L1CLICKb");
    // Typing raises no event, and the robot's own wait outlasts the script's.
    EXPECT_EQ(variables[11].Text(), "TIMERtyped");
    EXPECT_EQ(variables[12].Text(), "CLOSE");
    EXPECT_EQ(variables[13].Text(), "SAVEMENU");
    EXPECT_EQ(variables[14].Text(), "OKBUTTON");
    EXPECT_EQ(run.test.userInterface.dialog->snapshots, (Lines { "shot.png" }));
}

TEST(RobotDialogSteps, StepsThatCannotBeDone)
{
    struct Case {
        char const* plan;
        Lines body;
        char const* failure;
    } const cases[] = {
        { "click Nosuch\n", { "WAIT EVENT" }, "robot step on line 1 (click Nosuch) cannot be carried out: no control Nosuch" },
        { "click E1\n", { "DIALOG DISABLE,E1", "WAIT EVENT" }, "robot step on line 1 (click E1) cannot be carried out: the control is disabled" },
        { "click OK\n", { "STOP" }, "robot step on line 1 (click OK) was not used: the script ended first" },
        { "choose L1 \"z\"\n", { "WAIT EVENT" }, "robot step on line 1 (choose L1 \"z\") cannot be carried out: no item \"z\"" },
    };
    for (Case const& test : cases) {
        RobotRun run(test.plan, WithDialog(test.body));
        EXPECT_EQ(run.failure, test.failure) << test.plan;
    }
    RobotRun noDialog("click OK\n", { "WAIT 1" });
    EXPECT_EQ(noDialog.failure, "robot step on line 1 (click OK) cannot be carried out: there is no dialog");
}

TEST(RobotPlan, DialogStepsAndTheirMistakes)
{
    auto parsed = Robot::Parse("picture B1 5 7 RIGHT\ndrop \"/a b\" \"/c\"\nkey Enter\nfile-cancel\nfolder \"/x\"\nwait 0\n");
    ASSERT_TRUE(std::holds_alternative<Robot>(parsed));
    Robot robot = std::get<Robot>(parsed);
    RobotStep const* picture = robot.NextStep();
    EXPECT_EQ(picture->x, 5);
    EXPECT_EQ(picture->y, 7);
    EXPECT_EQ(picture->button, "RIGHT");
    robot.ConsumeStep();
    EXPECT_EQ(robot.NextStep()->paths, (Lines { "/a b", "/c" }));
    for (char const* bad : { "type E1 bare", "picture B1 5", "key Home", "drop", "wait x", "close now", "menu Save", "picture B1 1 2 UP" })
        EXPECT_TRUE(std::holds_alternative<std::string>(Robot::Parse(bad))) << bad;
}

// One more run of the same program in the same runtime.
void RunAgain(TestRuntime& test)
{
    test.runtime.SetScript({ "DIALOG CREATE,T,10,20,100,100,DLGTYPE(SAVEPOS)" });
    test.runtime.CurrentLine = 0;
    MainLoop(test.runtime);
}

TEST(SavedPosition, RestoredOnShowAndStoredAtTheEnd)
{
    TestRuntime test;
    test.runtime.SavedPositionKey = "UserScripts\\MYAPP";
    // A first run restores nothing and stores where the window stood.
    RunAgain(test);
    test.userInterface.dialog->Move(300, 400);
    Terminate(test.runtime);
    std::string key = "Software\\Tarnwick\\Velmora\\2.0\\UserScripts\\MYAPP";
    EXPECT_EQ(test.registry.ReadValue(RegistryRoot::CurrentUser, key, "Top"), (RegistryValue { RegDword, std::string("\x2c\x01\0\0", 4) }));
    EXPECT_EQ(test.registry.ReadValue(RegistryRoot::CurrentUser, key, "State"), (RegistryValue { RegDword, std::string(4, '\0') }));

    // The next run opens there; a Left beyond the screen restores only the top, and the
    // design's left stays rather than a centred one.
    test.registry.WriteValue(RegistryRoot::CurrentUser, key, "Left", RegistryValue { RegDword, std::string("\x00\x08\0\0", 4) });
    RunAgain(test);
    EXPECT_EQ(test.userInterface.dialog->top, 300);
    EXPECT_EQ(test.userInterface.dialog->left, 20);
    // Closed while maximised: the state is stored, the normal place is kept.
    test.userInterface.dialog->state = WindowState::Maximised;
    Terminate(test.runtime);
    EXPECT_EQ(test.registry.ReadValue(RegistryRoot::CurrentUser, key, "State"), (RegistryValue { RegDword, std::string("\x02\0\0\0", 4) }));
    RunAgain(test);
    EXPECT_EQ(test.userInterface.dialog->state, WindowState::Maximised);
    EXPECT_EQ(test.userInterface.dialog->top, 10);
}

}
}
