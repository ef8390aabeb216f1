#include "DialogWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <functional>

namespace velmora {
namespace {

using Events = std::vector<std::string>;
using Strings = std::vector<std::string>;

class DialogEventsTest : public DialogWindowFixture {
protected:
    std::optional<std::string> Picture(ControlId control, int x, int y, MouseButton button)
    {
        UserAction action;
        action.kind = UserAction::Kind::Picture;
        action.control = control;
        action.x = x;
        action.y = y;
        action.button = button;
        return window->Perform(action);
    }

    std::optional<std::string> Drop(std::vector<std::string> paths)
    {
        UserAction action;
        action.kind = UserAction::Kind::Drop;
        action.paths = std::move(paths);
        return window->Perform(action);
    }
};

TEST_F(DialogEventsTest, TheScriptsOwnChangesRaiseNothing)
{
    ControlId edit = Add(ControlKind::Edit, "Field");
    ControlId other = Add(ControlKind::Edit, "Other", { 10, 40, 150, 24 });
    ControlId check = Add(ControlKind::Check, "Option", { 10, 70, 150, 24 });
    ControlId radio = Add(ControlKind::Radio, "Choice", { 10, 100, 150, 80 });
    ControlId list = Add(ControlKind::List, "Names", { 200, 10, 150, 100 });
    ControlId combo = Add(ControlKind::Combo, "Pick", { 200, 120, 150, 24 });
    ControlId fixed = Add(ControlKind::Combo, "Fixed", { 200, 150, 150, 24 });
    for (ControlId id : { edit, other, check, radio, list, combo, fixed }) {
        window->EnableEvent(id, ControlEventKind::Click);
        window->EnableEvent(id, ControlEventKind::Exit);
    }
    ShowWindow();
    ASSERT_TRUE(window->Focus(edit));

    window->SetText(edit, "text");
    window->SetValue(check, 1);
    window->SetValue(check, 2);
    for (ControlId id : { radio, list, combo, fixed }) {
        window->SetItems(id, { "b", "a" });
        window->SetSelectedIndex(id, 1);
        window->InsertItem(id, 0, "c");
        window->ReplaceItem(id, 1, "B");
        window->DeleteItem(id, 2);
        window->SetSelectedIndex(id, -1);
        window->SetSelectedIndex(id, 0);
    }
    window->SetText(combo, "typed");
    window->SetDropDownList(fixed);
    window->SetText(fixed, "B");
    window->SetText(list, "a");
    // Focus moved by the script: neither its own move nor one forced by hiding or
    // disabling the focused control is the user leaving a field.
    ASSERT_TRUE(window->Focus(other));
    window->SetVisible(other, false);
    ASSERT_TRUE(window->Focus(combo));
    window->SetEnabled(combo, false);
    window->SetFrame(false, false, true, true);
    QApplication::processEvents();
    EXPECT_EQ(sink.events, Events {});
}

TEST_F(DialogEventsTest, UserActionsRaiseTheirEvents)
{
    struct Case {
        char const* what;
        ControlKind kind;
        bool clickEvents;
        std::function<void(ControlId)> prepare;
        UserAction::Kind action;
        std::string text;
        Events expected;
    };
    auto items = [this](ControlId id) { window->SetItems(id, { "one", "two", "three" }); };
    auto itemsWithTwo = [this](ControlId id) {
        window->SetItems(id, { "one", "two", "three" });
        window->SetSelectedIndex(id, 1);
    };
    auto dropDown = [this](ControlId id) {
        window->SetDropDownList(id);
        window->SetItems(id, { "one", "two", "three" });
    };
    auto nothing = [](ControlId) {};
    Case const cases[] = {
        { "a button reports without being asked", ControlKind::Button, false, nothing, UserAction::Kind::Click, "", { "button 0" } },
        { "a check box reports when asked", ControlKind::Check, true, nothing, UserAction::Kind::Click, "", { "click 0" } },
        { "a check box says nothing unasked", ControlKind::Check, false, nothing, UserAction::Kind::Click, "", {} },
        { "a radio option chosen", ControlKind::Radio, true, items, UserAction::Kind::Choose, "two", { "click 0" } },
        { "a radio option clicked", ControlKind::Radio, true, items, UserAction::Kind::Click, "three", { "click 0" } },
        { "the selected radio option again", ControlKind::Radio, true, itemsWithTwo, UserAction::Kind::Choose, "two", {} },
        { "a radio group unasked", ControlKind::Radio, false, items, UserAction::Kind::Choose, "two", {} },
        { "a list item chosen", ControlKind::List, true, items, UserAction::Kind::Choose, "three", { "click 0" } },
        { "the selected list item again", ControlKind::List, true, itemsWithTwo, UserAction::Kind::Choose, "two", {} },
        { "a list unasked", ControlKind::List, false, items, UserAction::Kind::Choose, "three", {} },
        { "a combo item picked", ControlKind::Combo, true, items, UserAction::Kind::Choose, "three", { "click 0" } },
        { "the selected combo item picked again", ControlKind::Combo, true, itemsWithTwo, UserAction::Kind::Choose, "two", { "click 0" } },
        { "a drop-down list item picked", ControlKind::Combo, true, dropDown, UserAction::Kind::Choose, "two", { "click 0" } },
        { "a combo unasked", ControlKind::Combo, false, items, UserAction::Kind::Choose, "three", {} },
        { "typing in a combo picks nothing", ControlKind::Combo, true, items, UserAction::Kind::Type, "two", {} },
    };
    for (Case const& test : cases) {
        window = toolkit->CreateDialogWindow(sink);
        window->SetGeometry(100, 100, 300, 300);
        sink.events.clear();
        ControlId id = Add(test.kind, "Control", { 10, 10, 150, test.kind == ControlKind::Button || test.kind == ControlKind::Check || test.kind == ControlKind::Combo ? 24 : 100 });
        if (test.clickEvents)
            window->EnableEvent(id, ControlEventKind::Click);
        test.prepare(id);
        ShowWindow();
        UserAction action;
        action.kind = test.action;
        action.control = id;
        action.text = test.text;
        EXPECT_EQ(window->Perform(action), std::nullopt) << test.what;
        EXPECT_EQ(sink.events, test.expected) << test.what;
        if (test.action == UserAction::Kind::Choose) {
            int selected = window->SelectedIndex(id);
            ASSERT_GE(selected, 0) << test.what;
            EXPECT_EQ(window->Items(id)[static_cast<std::size_t>(selected)], test.text) << test.what;
        }
    }
}

TEST_F(DialogEventsTest, ClicksToggleACheckBoxAndCheckAGrayedOne)
{
    ControlId check = Add(ControlKind::Check, "Option", { 10, 10, 300, 24 });
    window->SetText(check, "A wide check box");
    ShowWindow();
    for (int expected : { 1, 0, 1 }) {
        ASSERT_EQ(Do(UserAction::Kind::Click, check), std::nullopt);
        EXPECT_EQ(window->Value(check), expected);
    }
    window->SetValue(check, 2);
    for (int expected : { 1, 0 }) {
        ASSERT_EQ(Do(UserAction::Kind::Click, check), std::nullopt);
        EXPECT_EQ(window->Value(check), expected);
    }
}

TEST_F(DialogEventsTest, EnterPushesTheDefaultButtonAndSpaceTheFocusedOne)
{
    ControlId edit = Add(ControlKind::Edit, "Field");
    ControlId ok = Add(ControlKind::Button, "Ok", { 10, 40, 80, 24 });
    ControlId other = Add(ControlKind::Button, "Other", { 100, 40, 80, 24 });
    ControlId check = Add(ControlKind::Check, "Option", { 10, 70, 150, 24 });
    ControlId combo = Add(ControlKind::Combo, "Pick", { 10, 100, 150, 24 });
    window->SetDefaultButton(ok);
    EXPECT_TRUE(Find<QPushButton>("Ok").isDefault());
    ShowWindow();
    struct Case {
        ControlId focused;
        char const* key;
        Events expected;
    };
    for (Case const& test : {
             Case { edit, "Enter", { "button 1" } },
             Case { check, "enter", { "button 1" } },
             Case { combo, "Enter", { "button 1" } },
             Case { other, "Enter", { "button 2" } },
             Case { other, "Space", { "button 2" } },
             Case { edit, "Escape", {} },
             Case { edit, "Tab", {} },
         }) {
        sink.events.clear();
        ASSERT_EQ(Do(UserAction::Kind::Focus, test.focused), std::nullopt);
        ASSERT_EQ(Do(UserAction::Kind::Key, -1, test.key), std::nullopt);
        EXPECT_EQ(sink.events, test.expected) << test.key << " on " << test.focused;
    }
    window->SetEnabled(ok, false);
    sink.events.clear();
    ASSERT_EQ(Do(UserAction::Kind::Focus, edit), std::nullopt);
    ASSERT_EQ(Do(UserAction::Kind::Key, -1, "Enter"), std::nullopt);
    EXPECT_EQ(sink.events, Events {}) << "a disabled default button is not pushed";
}

TEST_F(DialogEventsTest, ExitIsRaisedWhenTheUserLeavesAField)
{
    ControlId first = Add(ControlKind::Edit, "First");
    ControlId second = Add(ControlKind::Edit, "Second", { 10, 40, 150, 24 });
    ControlId combo = Add(ControlKind::Combo, "Pick", { 10, 70, 150, 24 });
    ControlId button = Add(ControlKind::Button, "Ok", { 10, 100, 80, 24 });
    window->SetItems(combo, { "one", "two" });
    window->EnableEvent(first, ControlEventKind::Exit);
    window->EnableEvent(combo, ControlEventKind::Exit);
    ShowWindow();
    struct Case {
        std::function<std::optional<std::string>()> step;
        Events expected;
    };
    auto focus = [this](ControlId id) { return [this, id] { return Do(UserAction::Kind::Focus, id); }; };
    Case const steps[] = {
        { focus(first), {} },
        { focus(second), { "exit 0" } },
        { focus(first), {} },
        { [this] { return Do(UserAction::Kind::Key, -1, "Tab"); }, { "exit 0" } },
        { [this, first] { return Do(UserAction::Kind::Type, first, "x"); }, {} },
        { [this, second] { return Do(UserAction::Kind::Type, second, "y"); }, { "exit 0" } },
        { focus(combo), {} },
        // The combo box's own list is part of it.
        { [this, combo] { return Do(UserAction::Kind::Choose, combo, "two"); }, {} },
        { [this, button] { return Do(UserAction::Kind::Click, button); }, { "exit 2", "button 3" } },
    };
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        sink.events.clear();
        ASSERT_EQ(steps[index].step(), std::nullopt) << "step " << index;
        EXPECT_EQ(sink.events, steps[index].expected) << "step " << index;
    }
}

TEST_F(DialogEventsTest, PickingFromAComboBoxListIsAClickAndNoExit)
{
    // The drop-down list is part of the box: the focus in it has not left the control.
    ControlId edit = Add(ControlKind::Edit, "Field");
    ControlId combo = Add(ControlKind::Combo, "Pick", { 10, 40, 150, 24 });
    ControlId button = Add(ControlKind::Button, "Ok", { 10, 70, 80, 24 });
    window->SetItems(combo, { "one", "two" });
    window->EnableEvent(combo, ControlEventKind::Click);
    window->EnableEvent(combo, ControlEventKind::Exit);
    ShowWindow();
    ASSERT_TRUE(window->Focus(edit));
    struct Case {
        std::function<std::optional<std::string>()> step;
        Events expected;
    };
    Case const steps[] = {
        { [this, combo] { return Do(UserAction::Kind::Choose, combo, "two"); }, { "click 1" } },
        { [this, combo] { return Do(UserAction::Kind::Choose, combo, "one"); }, { "click 1" } },
        { [this, button] { return Do(UserAction::Kind::Click, button); }, { "exit 1", "button 2" } },
    };
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        sink.events.clear();
        ASSERT_EQ(steps[index].step(), std::nullopt) << "step " << index;
        EXPECT_EQ(sink.events, steps[index].expected) << "step " << index;
    }
}

TEST_F(DialogEventsTest, DeletingTheSelectedComboItemTakesItsTextAway)
{
    ControlId combo = Add(ControlKind::Combo, "Pick");
    window->SetItems(combo, { "one", "two" });
    window->SetSelectedIndex(combo, 1);
    window->DeleteItem(combo, 1);
    EXPECT_EQ(window->Text(combo), "");
    EXPECT_EQ(window->SelectedIndex(combo), -1);
    // Another item going keeps the selected one and its text.
    window->SetItems(combo, { "one", "two", "three" });
    window->SetSelectedIndex(combo, 2);
    window->DeleteItem(combo, 0);
    EXPECT_EQ(window->Text(combo), "three");
    EXPECT_EQ(window->SelectedIndex(combo), 1);
}

TEST_F(DialogEventsTest, TypingReplacesTheTextAsAKeyboardWould)
{
    ControlId edit = Add(ControlKind::Edit, "Field");
    ControlId combo = Add(ControlKind::Combo, "Pick", { 10, 40, 150, 24 });
    ControlId fixed = Add(ControlKind::Combo, "Fixed", { 10, 70, 150, 24 });
    window->SetDropDownList(fixed);
    window->SetItems(combo, { "apple", "apricot" });
    window->SetText(edit, "old text");
    ShowWindow();
    QSignalSpy edited(&Find<QLineEdit>("Field"), &QLineEdit::textEdited);
    struct Case {
        ControlId control;
        std::string text;
    };
    for (Case const& test : { Case { edit, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5" }, Case { edit, "" }, Case { edit, "tab\there" }, Case { combo, "ap" }, Case { combo, "pear" } }) {
        ASSERT_EQ(Do(UserAction::Kind::Type, test.control, test.text), std::nullopt);
        std::string expected = test.text == "tab\there" ? "tabhere" : test.text;
        EXPECT_EQ(window->Text(test.control), expected) << "no completion, and a control character types nothing";
    }
    EXPECT_GT(edited.count(), 5) << "the field saw the user's own edits";
    EXPECT_EQ(window->Items(combo), (Strings { "apple", "apricot" })) << "typing adds no item";
    EXPECT_EQ(Do(UserAction::Kind::Type, fixed, "apple"), std::optional<std::string>("not an edit field"));
}

TEST_F(DialogEventsTest, PictureClicksReportThePointAndTheButton)
{
    ControlId picture = Add(ControlKind::Bitmap, "Logo", { 20, 30, 40, 20 });
    window->SetPictureLayout(picture, false, true, true, PictureCursor::Hand);
    window->AddPopupMenu({ "Menu" });
    ShowWindow();
    struct Case {
        int x, y;
        MouseButton button;
        std::string expected;
    };
    for (Case const& test : { Case { 0, 0, MouseButton::Left, "picture 0 left 0,0" }, Case { 39, 19, MouseButton::Right, "picture 0 right 39,19" },
             Case { 5, 7, MouseButton::Middle, "picture 0 middle 5,7" } }) {
        sink.events.clear();
        ASSERT_EQ(Picture(picture, test.x, test.y, test.button), std::nullopt);
        EXPECT_EQ(sink.events, Events { test.expected });
    }
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), Find<QWidget>("Logo").mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&Find<QWidget>("Logo"), &rightClick);
    EXPECT_FALSE(Window().findChild<QMenu*>()->isVisible()) << "a right click on a clickable picture is the script's";
}

TEST_F(DialogEventsTest, PopupMenuEntriesComeBackWithTheirCaptions)
{
    ShowWindow();
    EXPECT_EQ(Do(UserAction::Kind::Menu, -1, "Open"), std::optional<std::string>("the window has no popup menu"));
    int first = window->AddPopupMenu({ "&Open", "Save as\xE2\x80\xA6", "a;b" });
    ASSERT_EQ(Do(UserAction::Kind::Menu, -1, "&Open"), std::nullopt);
    ASSERT_EQ(Do(UserAction::Kind::Menu, -1, "a;b"), std::nullopt);
    EXPECT_EQ(sink.events, (Events { "menu &Open", "menu a;b" }));
    EXPECT_EQ(Do(UserAction::Kind::Menu, -1, "Open"), std::optional<std::string>("no menu entry \"Open\""));

    int second = window->AddPopupMenu({ "Other" });
    EXPECT_NE(first, second);
    EXPECT_EQ(Do(UserAction::Kind::Menu, -1, "&Open"), std::optional<std::string>("no menu entry \"&Open\"")) << "the new menu replaced the old";
    sink.events.clear();
    ASSERT_EQ(Do(UserAction::Kind::Menu, -1, "Other"), std::nullopt);
    EXPECT_EQ(sink.events, Events { "menu Other" });

    QList<QMenu*> menus = Window().findChildren<QMenu*>();
    ASSERT_EQ(menus.size(), 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), Window().mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&Window(), &rightClick);
    EXPECT_TRUE(menus[1]->isVisible()) << "a right click opens the current menu";
    EXPECT_FALSE(menus[0]->isVisible());
    menus[1]->hide();
    window->ShowPopupMenu(first);
    EXPECT_TRUE(menus[0]->isVisible());
    menus[0]->hide();
}

TEST_F(DialogEventsTest, DroppedFilesArriveOnlyWhenDropsAreAccepted)
{
    ShowWindow();
    std::string absolute = Path("a.txt");
    ASSERT_EQ(Drop({ absolute }), std::nullopt);
    EXPECT_EQ(sink.events, Events {});
    window->SetAcceptDrops(true);
    ASSERT_EQ(Drop({ absolute, "relative name.txt" }), std::nullopt);
    std::string resolved = QDir::current().absoluteFilePath(QStringLiteral("relative name.txt")).toStdString();
    EXPECT_EQ(sink.events, Events { "drop " + absolute + " " + resolved });
    window->SetAcceptDrops(false);
    ASSERT_EQ(Drop({ absolute }), std::nullopt);
    EXPECT_EQ(sink.events.size(), 1u);
}

TEST_F(DialogEventsTest, DroppedFilesPassFieldsOnTheirWayToTheWindow)
{
    Add(ControlKind::Edit, "Field", { 0, 0, 400, 300 });
    window->SetAcceptDrops(true);
    ShowWindow();
    ASSERT_EQ(Drop({ Path("b.txt") }), std::nullopt);
    EXPECT_EQ(sink.events, Events { "drop " + Path("b.txt") });
    EXPECT_FALSE(Find<QLineEdit>("Field").acceptDrops());
}

TEST_F(DialogEventsTest, CloseRequestsLeaveTheWindowOpen)
{
    ShowWindow();
    ASSERT_EQ(Do(UserAction::Kind::Close), std::nullopt);
    EXPECT_FALSE(Window().close());
    QApplication::processEvents();
    EXPECT_EQ(sink.events, (Events { "close", "close" }));
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(DialogEventsTest, TrayIconsReportSingleActivations)
{
    ControlId unasked = Add(ControlKind::TaskIcon, "Quiet", {});
    ControlId tray = Add(ControlKind::TaskIcon, "Tray", {});
    window->EnableEvent(tray, ControlEventKind::TrayClick);
    // The desktop's notification area is not there offscreen: its signal stands for it.
    for (char const* name : { "Quiet", "Tray" }) {
        QSystemTrayIcon& icon = *Window().findChild<QSystemTrayIcon*>(QString::fromUtf8(name));
        for (auto reason : { QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick })
            emit icon.activated(reason);
    }
    EXPECT_EQ(sink.events, Events { "tray " + std::to_string(tray) });
    EXPECT_NE(unasked, tray);
}

TEST_F(DialogEventsTest, StepsThatCannotBeCarriedOutSayWhy)
{
    ControlId button = Add(ControlKind::Button, "Ok");
    ControlId hidden = Add(ControlKind::Button, "Hidden", { 10, 40, 80, 24 });
    ControlId disabled = Add(ControlKind::Edit, "Disabled", { 10, 70, 80, 24 });
    ControlId text = Add(ControlKind::Text, "Label", { 10, 100, 80, 24 });
    ControlId list = Add(ControlKind::List, "Names", { 200, 10, 150, 80 });
    ControlId picture = Add(ControlKind::Bitmap, "Logo", { 200, 100, 30, 30 });
    ControlId plain = Add(ControlKind::Bitmap, "Plain", { 200, 140, 30, 30 });
    ControlId tray = Add(ControlKind::TaskIcon, "Tray", {});
    ControlId radio = Add(ControlKind::Radio, "Choice", { 200, 180, 150, 80 });
    ControlId progress = Add(ControlKind::Progress, "Done", { 10, 130, 80, 24 });
    window->SetVisible(hidden, false);
    window->SetEnabled(disabled, false);
    window->SetItems(list, { "one" });
    window->SetItems(radio, { "one" });
    window->SetPictureLayout(picture, false, false, true, PictureCursor::Default);
    using Kind = UserAction::Kind;
    struct Case {
        Kind kind;
        ControlId control;
        std::string text;
        int x;
        std::string reason;
    };
    Case const cases[] = {
        { Kind::Click, hidden, "", 0, "the control is hidden" },
        { Kind::Focus, hidden, "", 0, "the control is hidden" },
        { Kind::Type, disabled, "x", 0, "the control is disabled" },
        { Kind::Focus, disabled, "", 0, "the control is disabled" },
        { Kind::Click, text, "", 0, "not a button" },
        { Kind::Click, list, "one", 0, "not a button" },
        { Kind::Type, button, "x", 0, "not an edit field" },
        { Kind::Choose, list, "two", 0, "no item \"two\"" },
        { Kind::Choose, list, "ONE", 0, "no item \"ONE\"" },
        { Kind::Click, radio, "two", 0, "no item \"two\"" },
        { Kind::Choose, button, "one", 0, "the control has no items" },
        { Kind::Focus, text, "", 0, "the control cannot take the focus" },
        { Kind::Focus, progress, "", 0, "the control cannot take the focus" },
        { Kind::Key, -1, "F1", 0, "no key \"F1\"" },
        { Kind::Picture, button, "", 0, "not a picture" },
        { Kind::Picture, picture, "", 30, "the point is outside the picture" },
        { Kind::Picture, plain, "", 0, "the picture is not clickable" },
        { Kind::Tray, tray, "", 0, "the tray icon is not shown" },
        { Kind::Tray, button, "", 0, "not a tray icon" },
        { Kind::Click, 42, "", 0, "there is no control 42" },
    };
    UserAction action;
    action.kind = Kind::Click;
    action.control = button;
    EXPECT_EQ(window->Perform(action), std::optional<std::string>("the window is not shown"));
    ShowWindow();
    for (Case const& test : cases) {
        action.kind = test.kind;
        action.control = test.control;
        action.text = test.text;
        action.x = test.x;
        EXPECT_EQ(window->Perform(action), std::optional<std::string>(test.reason)) << test.reason;
    }
    EXPECT_EQ(sink.events, Events {});
}

}
}
