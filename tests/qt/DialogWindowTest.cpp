#include "DialogWindowFixture.h"
#include "IconBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QThread>

namespace velmora {
namespace {

using Strings = std::vector<std::string>;

class DialogWindowTest : public DialogWindowFixture {
protected:
    // A square image file in a format chosen by the name's extension.
    std::string WriteImage(char const* name, QColor colour, QSize size = QSize(20, 10))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(QString::fromStdString(Path(name)))) << name;
        return Path(name);
    }

    std::string WriteBytes(char const* name, QByteArray const& bytes)
    {
        QFile file(QString::fromStdString(Path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }
};

TEST_F(DialogWindowTest, GeometryIsTheOuterSizeAndStaysFixed)
{
    int caption = window->CaptionHeight();
    EXPECT_GT(caption, 0);
    window->SetGeometry(40, 30, 300, 200);
    EXPECT_EQ(Window().size(), QSize(300, 200 - caption));
    EXPECT_EQ(Window().minimumSize(), Window().maximumSize());
    EXPECT_EQ(window->Top(), 40);
    EXPECT_EQ(window->Left(), 30);
    ShowWindow();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(window->Top(), 40);
    EXPECT_EQ(window->Left(), 30);
    window->Move(70, 60);
    EXPECT_EQ(window->Top(), 70);
    EXPECT_EQ(window->Left(), 60);
}

TEST_F(DialogWindowTest, MissingCoordinatesCentreTheOuterWindowOnThePrimaryScreen)
{
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    int centredLeft = screen.x() + (screen.width() - 300) / 2;
    int centredTop = screen.y() + (screen.height() - 200) / 2;
    struct Case {
        std::optional<int> top;
        std::optional<int> left;
        int expectedTop;
        int expectedLeft;
    };
    for (Case const& test : { Case { std::nullopt, std::nullopt, centredTop, centredLeft }, Case { 50, std::nullopt, 50, centredLeft },
             Case { std::nullopt, 20, centredTop, 20 } }) {
        window->SetGeometry(test.top, test.left, 300, 200);
        EXPECT_EQ(window->Top(), test.expectedTop);
        EXPECT_EQ(window->Left(), test.expectedLeft);
        window->Move(5, 5);
        window->Move(test.top, test.left);
        EXPECT_EQ(window->Top(), test.expectedTop);
        EXPECT_EQ(window->Left(), test.expectedLeft);
    }
}

TEST_F(DialogWindowTest, FrameOptionsBecomeWindowFlags)
{
    struct Case {
        bool systemMenu, minimiseBox, stayOnTop, smallCaption;
        bool closeButton, minimiseButton, onTop, tool;
    };
    ShowWindow();
    for (Case const& test : {
             Case { true, true, false, false, true, true, false, false },
             Case { true, false, false, false, true, false, false, false },
             Case { false, true, false, false, false, false, false, false },
             Case { true, true, true, false, true, true, true, false },
             Case { true, true, false, true, true, true, false, true },
         }) {
        window->SetFrame(test.systemMenu, test.minimiseBox, test.stayOnTop, test.smallCaption);
        Qt::WindowFlags flags = Window().windowFlags();
        SCOPED_TRACE(testing::Message() << test.systemMenu << test.minimiseBox << test.stayOnTop << test.smallCaption);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), test.closeButton);
        EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), test.systemMenu);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), test.minimiseButton);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), test.onTop);
        EXPECT_EQ(Window().windowType() == Qt::Tool, test.tool);
        // New flags keep the window where it was, and shown.
        EXPECT_TRUE(Window().isVisible());
        EXPECT_EQ(window->Top(), 100);
        EXPECT_EQ(window->Left(), 120);
    }
}

TEST_F(DialogWindowTest, StateRoundTrips)
{
    ShowWindow();
    for (WindowState state : { WindowState::Minimised, WindowState::Normal, WindowState::Maximised, WindowState::Normal }) {
        window->SetState(state);
        EXPECT_EQ(window->State(), state);
    }
}

TEST_F(DialogWindowTest, TitleAndIconAreTheScriptsAndTheApplications)
{
    window->SetTitle("Caf\xE9 \xE2\x82\xAC");
    EXPECT_EQ(Window().windowTitle(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(Window().windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST_F(DialogWindowTest, FontsMapTheClassicDialogFaceToTheDesktops)
{
    QString desktopFace = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    EXPECT_EQ(Window().font().family(), desktopFace);
    EXPECT_EQ(Window().font().pointSize(), 8);
    ControlId text = Add(ControlKind::Text, "Label");
    struct Case {
        FontStyle style;
        QString family;
    };
    for (Case const& test : { Case { { "MS Sans Serif", 10, true, false }, desktopFace }, Case { { "ms sans serif", 9, false, true }, desktopFace },
             Case { { "DejaVu Serif", 12, false, true }, QStringLiteral("DejaVu Serif") } }) {
        window->SetFont(text, test.style);
        QFont font = Find<QLabel>("Label").font();
        EXPECT_EQ(font.family(), test.family);
        EXPECT_EQ(font.pointSize(), test.style.points);
        EXPECT_EQ(font.bold(), test.style.bold);
        EXPECT_EQ(font.italic(), test.style.italic);
    }
}

TEST_F(DialogWindowTest, ControlsAreMadeAtTheirBoundsVisibleAndEnabled)
{
    struct Case {
        ControlKind kind;
        char const* name;
        char const* qtClass;
    };
    Case const cases[] = {
        { ControlKind::Button, "Ok", "QPushButton" },
        { ControlKind::Edit, "Field", "QLineEdit" },
        { ControlKind::Text, "Label", "QLabel" },
        { ControlKind::Check, "Option", "QCheckBox" },
        { ControlKind::Radio, "Choice", "QGroupBox" },
        { ControlKind::List, "Names", "QListView" },
        { ControlKind::Combo, "Pick", "QComboBox" },
        { ControlKind::Progress, "Done", "QProgressBar" },
        { ControlKind::Bitmap, "Logo", "QLabel" },
    };
    ShowWindow();
    ControlId expectedId = 0;
    for (Case const& test : cases) {
        Bounds bounds { 5 + 30 * expectedId, 7 + expectedId, 90, 22 };
        EXPECT_EQ(Add(test.kind, test.name, bounds), expectedId);
        QWidget& part = Find<QWidget>(test.name);
        EXPECT_TRUE(part.inherits(test.qtClass)) << test.name;
        EXPECT_EQ(part.geometry(), QRect(bounds.left, bounds.top, bounds.width, bounds.height)) << test.name;
        EXPECT_TRUE(part.isVisible()) << test.name;
        EXPECT_TRUE(window->Visible(expectedId)) << test.name;
        EXPECT_TRUE(window->Enabled(expectedId)) << test.name;
        ++expectedId;
    }
    EXPECT_EQ(Add(ControlKind::TaskIcon, "Tray", {}), expectedId);
    EXPECT_NE(Window().findChild<QSystemTrayIcon*>(QStringLiteral("Tray")), nullptr);
}

TEST_F(DialogWindowTest, ItemsAddedToAListBoxAreItemsAtOnceAndReachTheWidgetSoon)
{
    ShowWindow();
    ControlId id = Add(ControlKind::List, "Names", { 10, 10, 150, 120 });
    window->EnableEvent(id, ControlEventKind::Click);
    auto& list = Find<QListView>("Names");
    window->SetItems(id, { "a", "b" });
    window->SetSelectedIndex(id, 1);
    for (char const* item : { "c", "d", "e" })
        window->InsertItem(id, -1, item);
    // Counted, read and selected like the others while the widget may not have them yet.
    EXPECT_EQ(window->ItemCount(id), 5);
    EXPECT_EQ(window->Items(id), (Strings { "a", "b", "c", "d", "e" }));
    EXPECT_EQ(window->Item(id, 4), "e");
    EXPECT_EQ(window->Item(id, 5), "");
    EXPECT_EQ(window->Item(id, -1), "");
    EXPECT_EQ(window->SelectedIndex(id), 1);
    window->InsertItem(id, 2, "x");
    EXPECT_EQ(window->Items(id), (Strings { "a", "b", "x", "c", "d", "e" }));
    window->InsertItem(id, -1, "f");
    window->SetSelectedIndex(id, 6);
    EXPECT_EQ(list.currentIndex().data().toString(), QStringLiteral("f"));
    window->InsertItem(id, -1, "g");
    // Without any further call, the widget shows every item after a short while.
    for (int pass = 0; pass < 100 && list.model()->rowCount() < 8; ++pass) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(list.model()->rowCount(), 8);
    EXPECT_EQ(window->SelectedIndex(id), 6);
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(DialogWindowTest, ItemsInsertedInsideAListBoxAreHeldAndReachTheViewInTheirPlaces)
{
    ShowWindow();
    ControlId id = Add(ControlKind::List, "Names", { 10, 10, 150, 120 });
    window->EnableEvent(id, ControlEventKind::Click);
    auto& list = Find<QListView>("Names");
    window->SetItems(id, { "b", "d", "f", "h" });
    window->SetSelectedIndex(id, 2);
    // Before the selected item, beside it, after it, at both ends, twice in one place.
    struct Step {
        int index;
        char const* item;
    };
    for (Step step : { Step { 1, "c" }, Step { 3, "e" }, Step { 5, "g" }, Step { 0, "a" }, Step { 8, "j" }, Step { 8, "i" }, Step { 0, "0" } })
        window->InsertItem(id, step.index, step.item);
    Strings expected { "0", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j" };
    EXPECT_EQ(window->Items(id), expected);
    EXPECT_EQ(window->ItemCount(id), 11);
    EXPECT_EQ(window->Item(id, 5), "e");
    EXPECT_EQ(window->Item(id, 10), "j");
    // The selection stays on its item while the view has not seen the new ones.
    EXPECT_EQ(list.model()->rowCount(), 4);
    EXPECT_EQ(window->SelectedIndex(id), 6);
    EXPECT_EQ(window->Text(id), "f");
    for (int pass = 0; pass < 100 && list.model()->rowCount() < 11; ++pass) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    Strings rows;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        rows.push_back(list.model()->index(row, 0).data().toString().toStdString());
    EXPECT_EQ(rows, expected);
    // The same item is selected all along: no click.
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(list.currentIndex().row(), 6);
    EXPECT_EQ(window->SelectedIndex(id), 6);
    // A change of an item shows what is held first, so it meets the item the script means.
    window->InsertItem(id, 1, "0a");
    window->ReplaceItem(id, 2, "A");
    window->DeleteItem(id, 0);
    EXPECT_EQ(window->Items(id), (Strings { "0a", "A", "b", "c", "d", "e", "f", "g", "h", "i", "j" }));
    EXPECT_EQ(list.model()->rowCount(), 11);
    EXPECT_EQ(list.model()->index(1, 0).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(window->SelectedIndex(id), 6);
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(DialogWindowTest, ListItemsAreMeasuredAgainWhenTheFontChanges)
{
    ShowWindow();
    ControlId id = Add(ControlKind::List, "Names", { 10, 10, 150, 200 });
    auto& list = Find<QListView>("Names");
    window->SetItems(id, { "first", "second" });
    QApplication::processEvents();
    QModelIndex first = list.model()->index(0, 0);
    QModelIndex second = list.model()->index(1, 0);
    int small = list.visualRect(second).height();
    window->SetFont(id, FontStyle { "", 30, true, false });
    QApplication::processEvents();
    EXPECT_GT(list.visualRect(second).height(), 2 * small);
    EXPECT_GT(list.visualRect(second).top(), list.visualRect(first).top() + 2 * small);
}

TEST_F(DialogWindowTest, TextsRoundTripForEveryKind)
{
    struct Case {
        ControlKind kind;
        std::string text;
        std::string expected;
    };
    // Windows-1252 bytes arrive as their characters; line breaks of a text are its own.
    Case const cases[] = {
        { ControlKind::Button, "&Go", "&Go" },
        { ControlKind::Check, "Caf\xE9", "Caf\xC3\xA9" },
        { ControlKind::Radio, "Colours", "Colours" },
        { ControlKind::Edit, "\xE2\x82\xAC 5", "\xE2\x82\xAC 5" },
        { ControlKind::Text, "one\r\ntwo", "one\ntwo" },
        { ControlKind::Status, "Ready", "Ready" },
        { ControlKind::Combo, "typed", "typed" },
        { ControlKind::Progress, "kept", "kept" },
        { ControlKind::Bitmap, "kept too", "kept too" },
        { ControlKind::TaskIcon, "Tip", "Tip" },
    };
    for (Case const& test : cases) {
        ControlId id = Add(test.kind, "Control");
        window->SetText(id, test.text);
        EXPECT_EQ(window->Text(id), test.expected) << test.text;
    }
    EXPECT_EQ(Window().findChild<QSystemTrayIcon*>()->toolTip(), QStringLiteral("Tip"));
}

TEST_F(DialogWindowTest, CheckValuesAndProgressPositions)
{
    ControlId check = Add(ControlKind::Check, "Option");
    ControlId progress = Add(ControlKind::Progress, "Done");
    struct Case {
        ControlId control;
        int value;
        int expected;
    };
    for (Case const& test : { Case { check, 1, 1 }, Case { check, 2, 2 }, Case { check, 0, 0 }, Case { progress, 40, 40 }, Case { progress, 150, 100 },
             Case { progress, -3, 0 } }) {
        window->SetValue(test.control, test.value);
        EXPECT_EQ(window->Value(test.control), test.expected) << test.value;
    }
    window->SetValue(check, 2);
    EXPECT_EQ(Find<QCheckBox>("Option").checkState(), Qt::PartiallyChecked);
}

TEST_F(DialogWindowTest, ItemsAndSelectionOfRadioListAndCombo)
{
    struct Case {
        ControlKind kind;
        bool dropDownList;
    };
    for (Case const& test : { Case { ControlKind::Radio, false }, Case { ControlKind::List, false }, Case { ControlKind::Combo, false }, Case { ControlKind::Combo, true } }) {
        SCOPED_TRACE(static_cast<int>(test.kind) * 10 + test.dropDownList);
        ControlId id = Add(test.kind, "Items");
        if (test.dropDownList)
            window->SetDropDownList(id);
        window->SetItems(id, { "b", "a", "c" });
        EXPECT_EQ(window->Items(id), (Strings { "b", "a", "c" }));
        EXPECT_EQ(window->SelectedIndex(id), -1);
        window->SetSelectedIndex(id, 1);
        EXPECT_EQ(window->SelectedIndex(id), 1);
        // The selection stays with its item.
        window->InsertItem(id, 0, "z");
        window->InsertItem(id, -1, "y");
        EXPECT_EQ(window->Items(id), (Strings { "z", "b", "a", "c", "y" }));
        EXPECT_EQ(window->SelectedIndex(id), 2);
        window->ReplaceItem(id, 1, "B");
        EXPECT_EQ(window->Items(id), (Strings { "z", "B", "a", "c", "y" }));
        EXPECT_EQ(window->SelectedIndex(id), 2);
        window->DeleteItem(id, 2);
        EXPECT_EQ(window->Items(id), (Strings { "z", "B", "c", "y" }));
        EXPECT_EQ(window->SelectedIndex(id), -1);
        window->SetSelectedIndex(id, 3);
        window->DeleteItem(id, 0);
        EXPECT_EQ(window->SelectedIndex(id), 2);
        window->SetSelectedIndex(id, -1);
        EXPECT_EQ(window->SelectedIndex(id), -1);
        window->SetSelectedIndex(id, 7);
        EXPECT_EQ(window->SelectedIndex(id), -1);
        window->SetItems(id, {});
        EXPECT_TRUE(window->Items(id).empty());
    }
}

TEST_F(DialogWindowTest, BoxesKeepItemsWhereTheyAreToldWithoutSortingThemselves)
{
    // The core decides a sorted box's order; the window never reorders.
    for (ControlKind kind : { ControlKind::List, ControlKind::Combo }) {
        ControlId id = Add(kind, kind == ControlKind::List ? "Names" : "Pick");
        window->SetItems(id, { "pear", "\xc3\xa9", "Apple", "\xc3\x89" });
        EXPECT_EQ(window->Items(id), (Strings { "pear", "\xc3\xa9", "Apple", "\xc3\x89" }));
        window->InsertItem(id, -1, "banana");
        window->InsertItem(id, 1, "Cherry");
        EXPECT_EQ(window->Items(id), (Strings { "pear", "Cherry", "\xc3\xa9", "Apple", "\xc3\x89", "banana" }));
    }
}

TEST_F(DialogWindowTest, RadioGroupsCanGoBackToNoSelection)
{
    ControlId id = Add(ControlKind::Radio, "Choice", { 10, 10, 150, 90 });
    window->SetText(id, "Size");
    window->SetItems(id, { "Small", "Large" });
    EXPECT_EQ(Find<QGroupBox>("Choice").title(), QStringLiteral("Size"));
    auto options = Find<QGroupBox>("Choice").findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[1]->text(), QStringLiteral("Large"));
    for (int selected : { 1, -1, 0, -1 }) {
        window->SetSelectedIndex(id, selected);
        EXPECT_EQ(window->SelectedIndex(id), selected);
        EXPECT_EQ(options[0]->isChecked(), selected == 0);
        EXPECT_EQ(options[1]->isChecked(), selected == 1);
    }
    ShowWindow();
    ASSERT_EQ(Do(UserAction::Kind::Choose, id, "Large"), std::nullopt);
    window->SetSelectedIndex(id, -1);
    EXPECT_FALSE(options[0]->isChecked() || options[1]->isChecked());
}

TEST_F(DialogWindowTest, RadioOptionsFitTheGroupTheCoreSizes)
{
    ShowWindow();
    for (int count = 1; count <= 6; ++count) {
        std::string name = "Group" + std::to_string(count);
        ControlId id = Add(ControlKind::Radio, name, { 0, 0, 140, 18 + 18 * count });
        window->SetText(id, "Caption");
        window->SetItems(id, Strings(static_cast<std::size_t>(count), "Option"));
        QGroupBox& group = Find<QGroupBox>(name);
        group.layout()->activate();
        QList<QRadioButton*> options = group.findChildren<QRadioButton*>();
        ASSERT_EQ(options.size(), count);
        for (int index = 0; index < count; ++index) {
            QRect option = options[index]->geometry();
            EXPECT_TRUE(group.rect().contains(option)) << count << " options, option " << index;
            EXPECT_GE(option.height(), options[index]->fontMetrics().height()) << count << " options, option " << index;
            if (index > 0) {
                EXPECT_LE(options[index - 1]->geometry().bottom(), option.top()) << count << " options, option " << index;
            }
        }
    }
}

TEST_F(DialogWindowTest, ComboEditPartAndDropDownList)
{
    ControlId combo = Add(ControlKind::Combo, "Pick");
    window->SetText(combo, "free text");
    // Items arriving leave the typed text alone and select nothing.
    window->SetItems(combo, { "apple", "pear" });
    window->InsertItem(combo, -1, "plum");
    EXPECT_EQ(window->Text(combo), "free text");
    EXPECT_EQ(window->SelectedIndex(combo), -1);
    window->SetSelectedIndex(combo, 1);
    EXPECT_EQ(window->Text(combo), "pear");
    window->SetText(combo, "pears");
    EXPECT_EQ(window->SelectedIndex(combo), -1) << "a text that differs from the selected item";

    ControlId list = Add(ControlKind::Combo, "Fixed");
    window->SetDropDownList(list);
    EXPECT_FALSE(Find<QComboBox>("Fixed").isEditable());
    window->SetItems(list, { "apple", "pear" });
    EXPECT_EQ(window->Text(list), "");
    struct Case {
        std::string text;
        int selected;
        std::string shown;
    };
    for (Case const& test : { Case { "PEAR", 1, "pear" }, Case { "apple", 0, "apple" }, Case { "plum", -1, "" }, Case { "", -1, "" } }) {
        window->SetText(list, test.text);
        EXPECT_EQ(window->SelectedIndex(list), test.selected) << test.text;
        EXPECT_EQ(window->Text(list), test.shown) << test.text;
    }
}

TEST_F(DialogWindowTest, ListTextIsTheSelectedItem)
{
    ControlId list = Add(ControlKind::List, "Names", { 10, 10, 150, 100 });
    window->SetItems(list, { "Ann", "Bob" });
    EXPECT_EQ(window->Text(list), "");
    window->SetText(list, "bob");
    EXPECT_EQ(window->SelectedIndex(list), 1);
    EXPECT_EQ(window->Text(list), "Bob");
}

TEST_F(DialogWindowTest, TextLayoutSizesAlignsAndFills)
{
    ControlId text = Add(ControlKind::Text, "Label", { 10, 10, 0, 16 });
    window->SetText(text, "short");
    window->SetTextLayout(text, true, false, TextAlignment::Left, false);
    QLabel& label = Find<QLabel>("Label");
    int shortWidth = label.width();
    EXPECT_GT(shortWidth, 0);
    window->SetText(text, "a good deal longer than before");
    EXPECT_GT(label.width(), shortWidth) << "an automatic size follows every new text";
    window->SetFont(text, { "MS Sans Serif", 20, false, false });
    EXPECT_GE(label.height(), QFontMetrics(label.font()).height());

    ControlId wrapped = Add(ControlKind::Text, "Wrapped", { 10, 40, 60, 40 });
    window->SetTextLayout(wrapped, true, true, TextAlignment::Left, false);
    window->SetText(wrapped, "many words that cannot fit on one line of sixty pixels");
    QLabel& wrappedLabel = Find<QLabel>("Wrapped");
    EXPECT_EQ(wrappedLabel.width(), 60);
    EXPECT_GT(wrappedLabel.height(), 2 * QFontMetrics(wrappedLabel.font()).height());

    struct Case {
        TextAlignment alignment;
        Qt::Alignment expected;
    };
    for (Case const& test : { Case { TextAlignment::Left, Qt::AlignLeft }, Case { TextAlignment::Right, Qt::AlignRight }, Case { TextAlignment::Centre, Qt::AlignHCenter } }) {
        window->SetTextLayout(text, false, false, test.alignment, false);
        EXPECT_EQ(label.alignment(), test.expected | Qt::AlignTop);
    }

    Colour red { false, 255, 0, 0 };
    Colour black {};
    window->SetColours(text, red, black);
    EXPECT_TRUE(label.autoFillBackground());
    window->SetTextLayout(text, false, false, TextAlignment::Left, true);
    EXPECT_FALSE(label.autoFillBackground()) << "a transparent text shows what is behind it";
    window->SetColours(text, red, black);
    EXPECT_FALSE(label.autoFillBackground());
}

TEST_F(DialogWindowTest, ColoursGoToTheRolesEachKindPaintsWith)
{
    struct Case {
        ControlKind kind;
        QPalette::ColorRole background;
        QPalette::ColorRole foreground;
    };
    Case const cases[] = {
        { ControlKind::Button, QPalette::Button, QPalette::ButtonText },
        { ControlKind::Edit, QPalette::Base, QPalette::Text },
        { ControlKind::List, QPalette::Base, QPalette::Text },
        { ControlKind::Combo, QPalette::Base, QPalette::Text },
        { ControlKind::Text, QPalette::Window, QPalette::WindowText },
        { ControlKind::Check, QPalette::Window, QPalette::WindowText },
        { ControlKind::Radio, QPalette::Window, QPalette::WindowText },
        { ControlKind::Status, QPalette::Window, QPalette::WindowText },
        { ControlKind::Progress, QPalette::Base, QPalette::Highlight },
    };
    QColor face = QApplication::palette().color(QPalette::Button);
    for (Case const& test : cases) {
        std::string name = "Coloured" + std::to_string(static_cast<int>(test.kind));
        ControlId id = Add(test.kind, name);
        window->SetColours(id, Colour { false, 10, 20, 30 }, Colour { false, 200, 100, 50 });
        QPalette palette = Find<QWidget>(name).palette();
        EXPECT_EQ(palette.color(QPalette::Active, test.background), QColor(10, 20, 30)) << name;
        EXPECT_EQ(palette.color(QPalette::Active, test.foreground), QColor(200, 100, 50)) << name;
        EXPECT_NE(palette.color(QPalette::Disabled, test.foreground), QColor(200, 100, 50)) << name << ": disabled keeps its gray";
        window->SetColours(id, Colour { true }, Colour {});
        EXPECT_EQ(Find<QWidget>(name).palette().color(QPalette::Active, test.background), face) << name;
    }
}

TEST_F(DialogWindowTest, PasswordFieldsShowStarsAndKeepTheText)
{
    ControlId id = Add(ControlKind::Edit, "Secret");
    window->SetPassword(id);
    window->SetText(id, "p\xC3\xA4ss");
    QLineEdit& field = Find<QLineEdit>("Secret");
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    EXPECT_EQ(field.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &field), '*');
    EXPECT_EQ(window->Text(id), "p\xC3\xA4ss");
}

TEST_F(DialogWindowTest, StatusBarsDockAlongTheBottomEdge)
{
    ControlId id = Add(ControlKind::Status, "Status", { 0, 0, 0, 18 });
    window->SetText(id, "Ready");
    QLabel& status = Find<QLabel>("Status");
    EXPECT_EQ(status.geometry(), QRect(0, Window().height() - 18, Window().width(), 18));
    window->SetGeometry(10, 10, 250, 150 + window->CaptionHeight());
    EXPECT_EQ(status.geometry(), QRect(0, 150 - 18, 250, 18));
    EXPECT_TRUE(status.alignment() & Qt::AlignLeft);
    EXPECT_EQ(status.frameShadow(), QFrame::Sunken);
}

TEST_F(DialogWindowTest, PicturesLoadFromEveryCommonFormat)
{
    ControlId id = Add(ControlKind::Bitmap, "Logo", { 10, 10, 0, 0 });
    window->SetPictureLayout(id, true, false, false, PictureCursor::Default);
    QLabel& picture = Find<QLabel>("Logo");
    for (char const* name : { "red.png", "red.bmp", "red.jpg", "red.ico" }) {
        ASSERT_TRUE(window->LoadPicture(id, WriteImage(name, Qt::red, QSize(20, 12)))) << name;
        EXPECT_EQ(picture.size(), QSize(20, 12)) << name;
        QImage shown = picture.pixmap().toImage();
        EXPECT_GT(qRed(shown.pixel(10, 6)), 200) << name;
        WriteImage(name, Qt::blue, QSize(8, 8));
        ASSERT_TRUE(window->LoadPicture(id, Path(name))) << name;
        EXPECT_EQ(picture.size(), QSize(8, 8)) << name;
    }
    // Qt reads GIF but does not write it: one red pixel, by hand.
    QByteArray gif = QByteArray::fromHex("474946383961010001008000" "00ff0000000000" "2c000000000100010000" "0202440100" "3b");
    ASSERT_TRUE(window->LoadPicture(id, WriteBytes("red.gif", gif)));
    EXPECT_EQ(picture.size(), QSize(1, 1));
    EXPECT_EQ(picture.pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
    for (std::string const& path : { WriteBytes("notes.png", "no picture here"), Path("missing.bmp") })
        EXPECT_FALSE(window->LoadPicture(id, path)) << path;
    EXPECT_EQ(picture.size(), QSize(1, 1)) << "a failed load keeps the picture shown";
}

TEST_F(DialogWindowTest, IconDataShowsTheLargeIcon)
{
    ControlId id = Add(ControlKind::Bitmap, "Icon", { 10, 10, 0, 0 });
    window->SetPictureLayout(id, true, false, false, PictureCursor::Default);
    QByteArray icon = IconFileBytes({ { 16, Qt::red }, { 32, Qt::green }, { 48, Qt::blue } });
    ASSERT_TRUE(window->LoadPictureData(id, icon.toStdString()));
    QLabel& picture = Find<QLabel>("Icon");
    EXPECT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(picture.pixmap().toImage().pixel(16, 16), qRgb(0, 255, 0));
    EXPECT_FALSE(window->LoadPictureData(id, "MZ not an icon"));
    EXPECT_TRUE(window->LoadPicture(id, WriteBytes("three.ico", icon))) << "an icon file on disk is chosen from the same way";
    EXPECT_EQ(picture.pixmap().toImage().pixel(16, 16), qRgb(0, 255, 0));
}

TEST_F(DialogWindowTest, PictureLayoutStretchesAndSetsTheCursor)
{
    ControlId id = Add(ControlKind::Bitmap, "Logo", { 10, 10, 100, 50 });
    ASSERT_TRUE(window->LoadPicture(id, WriteImage("small.png", Qt::red, QSize(10, 10))));
    QLabel& picture = Find<QLabel>("Logo");
    window->SetPictureLayout(id, false, false, false, PictureCursor::Default);
    EXPECT_EQ(picture.size(), QSize(100, 50));
    EXPECT_FALSE(picture.hasScaledContents());
    EXPECT_FALSE(picture.testAttribute(Qt::WA_SetCursor));
    window->SetPictureLayout(id, false, true, true, PictureCursor::Hand);
    EXPECT_TRUE(picture.hasScaledContents());
    EXPECT_EQ(picture.cursor().shape(), Qt::PointingHandCursor);
    window->SetPictureLayout(id, false, true, true, PictureCursor::Cross);
    EXPECT_EQ(picture.cursor().shape(), Qt::CrossCursor);
    QImage grabbed = picture.grab().toImage();
    EXPECT_GT(qRed(grabbed.pixel(90, 45)), 200) << "a stretched picture covers the control";
}

TEST_F(DialogWindowTest, TrayIconsKeepTheirTipIconAndFlagsWithoutANotificationArea)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no notification area";
    ControlId id = Add(ControlKind::TaskIcon, "Tray", {});
    QSystemTrayIcon& tray = *Window().findChild<QSystemTrayIcon*>(QStringLiteral("Tray"));
    EXPECT_FALSE(tray.icon().isNull()) << "the application's icon to begin with";
    EXPECT_FALSE(window->SetTrayActive(id, true));
    EXPECT_FALSE(tray.isVisible());
    window->SetText(id, "Tip");
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Tip"));

    EXPECT_TRUE(window->SetTrayIcon(id, WriteImage("green.png", Qt::green, QSize(16, 16))));
    EXPECT_EQ(tray.icon().pixmap(16, 16).toImage().pixel(8, 8), qRgb(0, 255, 0));
    EXPECT_FALSE(window->SetTrayIcon(id, WriteBytes("bad.ico", "not an icon")));
    EXPECT_FALSE(window->SetTrayIcon(id, Path("missing.ico")));
    EXPECT_EQ(tray.icon().pixmap(16, 16).toImage().pixel(8, 8), qRgb(0, 255, 0)) << "a failed icon keeps the one shown";
    EXPECT_TRUE(window->SetTrayIconData(id, IconFileBytes({ { 16, Qt::blue }, { 32, Qt::red } }).toStdString()));
    EXPECT_EQ(tray.icon().pixmap(16, 16).toImage().pixel(8, 8), qRgb(0, 0, 255));
    EXPECT_FALSE(window->SetTrayIconData(id, "nothing"));
    EXPECT_TRUE(window->SetTrayIcon(id, ""));
    EXPECT_EQ(tray.icon().cacheKey(), QApplication::windowIcon().cacheKey());

    window->SetVisible(id, false);
    window->SetEnabled(id, false);
    EXPECT_FALSE(window->Visible(id));
    EXPECT_FALSE(window->Enabled(id));
    window->SetVisible(id, true);
    window->SetEnabled(id, true);
    ShowWindow();
    EXPECT_FALSE(window->Focus(id));
}

TEST_F(DialogWindowTest, FocusIsRefusedOnHiddenAndDisabledControls)
{
    ControlId first = Add(ControlKind::Edit, "First");
    ControlId hidden = Add(ControlKind::Edit, "Hidden", { 10, 40, 150, 24 });
    ControlId disabled = Add(ControlKind::Button, "Disabled", { 10, 70, 150, 24 });
    ControlId progress = Add(ControlKind::Progress, "Done", { 10, 100, 150, 24 });
    window->SetVisible(hidden, false);
    window->SetEnabled(disabled, false);
    EXPECT_FALSE(window->Visible(hidden));
    EXPECT_FALSE(window->Enabled(disabled));
    ShowWindow();
    ASSERT_TRUE(window->Focus(first));
    EXPECT_EQ(QApplication::focusWidget(), &Find<QLineEdit>("First"));
    EXPECT_FALSE(window->Focus(hidden));
    EXPECT_FALSE(window->Focus(disabled));
    EXPECT_EQ(QApplication::focusWidget(), &Find<QLineEdit>("First")) << "a refused focus leaves it where it was";
    EXPECT_TRUE(window->Focus(progress)) << "the script may put the focus anywhere a control is shown";
}

TEST_F(DialogWindowTest, SnapshotsArePngPicturesOfTheWindow)
{
    ControlId button = Add(ControlKind::Button, "Ok");
    window->SetText(button, "OK");
    ShowWindow();
    ASSERT_TRUE(window->Snapshot(Path("window.png")));
    QImageReader reader(QString::fromStdString(Path("window.png")));
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.read().size(), Window().size() * Window().devicePixelRatio());
    EXPECT_FALSE(window->Snapshot(Path("no such folder/window.png")));
}

TEST_F(DialogWindowTest, DestroyingTheObjectDestroysTheWindow)
{
    Add(ControlKind::Edit, "Field");
    ShowWindow();
    QPointer<QWidget> shown(&Window());
    QPointer<QWidget> field(&Find<QWidget>("Field"));
    window.reset();
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(field.isNull());
}

}
}
