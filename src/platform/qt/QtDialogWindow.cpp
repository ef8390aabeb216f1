#include "platform/qt/QtDialogWindow.h"

#include "platform/qt/PictureBox.h"
#include "platform/qt/PictureFiles.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RadioGroup.h"
#include "platform/qt/ScriptChange.h"
#include "platform/qt/ScriptCheckBox.h"
#include "platform/qt/SimulatedUser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSystemTrayIcon>
#include <QUrl>
#include <algorithm>
#include <string>
#include <utility>

namespace velmora {

namespace {

constexpr int DefaultPoints = 8;

// Shows every character of a password field as "*", whatever the style's own choice.
class StarPasswordStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, QStyleOption const* option, QWidget const* widget, QStyleHintReturn* returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QFont ScriptFont(FontStyle const& style)
{
    QString face = ToQString(style.face);
    // The classic dialog face stands for the desktop's own sans-serif face.
    if (face.isEmpty() || face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        face = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont font(face);
    font.setPointSize(style.points > 0 ? style.points : DefaultPoints);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

QColor ToQColor(Colour const& colour)
{
    if (colour.buttonFace)
        return QApplication::palette().color(QPalette::Button);
    return QColor(colour.red, colour.green, colour.blue);
}

// Set for the active and inactive window only: a disabled control keeps its grayed look.
void SetEnabledColour(QPalette& palette, QPalette::ColorRole role, QColor const& colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

QStringList ToQStrings(std::vector<std::string> const& texts)
{
    QStringList list;
    for (std::string const& text : texts)
        list << ToQString(text);
    return list;
}

std::vector<std::string> ToUtf8Strings(QStringList const& texts)
{
    std::vector<std::string> list;
    for (QString const& text : texts)
        list.push_back(ToUtf8(text));
    return list;
}

QStringList ListItems(QListWidget const& list)
{
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        items << list.item(row)->text();
    return items;
}

QStringList ComboItems(QComboBox const& combo)
{
    QStringList items;
    for (int index = 0; index < combo.count(); ++index)
        items << combo.itemText(index);
    return items;
}

// Where a sorted box puts a new item: after every item that does not come later,
// ignoring case as the desktop's sorted boxes do.
int SortedPosition(QStringList const& items, QString const& item)
{
    auto later = std::upper_bound(items.begin(), items.end(), item, [](QString const& left, QString const& right) {
        return left.compare(right, Qt::CaseInsensitive) < 0;
    });
    return static_cast<int>(later - items.begin());
}

// The items in sorted order; order[i] is where item i came from.
std::pair<QStringList, std::vector<int>> SortedItems(QStringList const& items)
{
    std::vector<int> order(static_cast<std::size_t>(items.size()));
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = static_cast<int>(index);
    std::stable_sort(order.begin(), order.end(), [&items](int left, int right) {
        return items[left].compare(items[right], Qt::CaseInsensitive) < 0;
    });
    QStringList sorted;
    for (int from : order)
        sorted << items[from];
    return { sorted, order };
}

int IndexIgnoringCase(QStringList const& items, QString const& text)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items[index].compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(index);
    }
    return -1;
}

int ListSelectedRow(QListWidget const& list)
{
    QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

void SelectListRow(QListWidget& list, int row)
{
    if (row < 0 || row >= list.count()) {
        list.clearSelection();
        list.setCurrentRow(-1);
        return;
    }
    list.setCurrentRow(row);
    list.scrollToItem(list.item(row));
}

// Qt fills the edit part of an empty combo box with the first item that arrives, and
// moves the selection when the selected item goes; the script's box keeps its text and
// has no selection until one is made.
class ComboTextKeeper {
public:
    explicit ComboTextKeeper(QComboBox& combo)
        : m_combo(combo)
        , m_index(combo.currentIndex())
        , m_text(combo.currentText())
    {
    }
    ~ComboTextKeeper()
    {
        if (m_index >= 0 && m_index < m_combo.count() && m_combo.itemText(m_index) == m_text)
            m_combo.setCurrentIndex(m_index);
        else
            m_combo.setCurrentIndex(-1);
        if (m_combo.isEditable())
            m_combo.setEditText(m_text);
    }
    ComboTextKeeper(ComboTextKeeper const&) = delete;
    ComboTextKeeper& operator=(ComboTextKeeper const&) = delete;
    // The selected item moved to index, or went (-1).
    void Moved(int index) { m_index = index; }
    int Index() const { return m_index; }

private:
    QComboBox& m_combo;
    int m_index;
    QString m_text;
};

QPoint IndicatorCentre(QAbstractButton& button, QStyle::SubElement indicator)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.style()->subElementRect(indicator, &option, &button).center();
}

std::optional<Qt::Key> NamedKey(std::string const& name)
{
    static constexpr std::pair<char const*, Qt::Key> Keys[] = {
        { "enter", Qt::Key_Return },
        { "escape", Qt::Key_Escape },
        { "tab", Qt::Key_Tab },
        { "space", Qt::Key_Space },
    };
    QString wanted = ToQString(name).trimmed();
    for (auto const& [keyName, key] : Keys) {
        if (wanted.compare(QLatin1String(keyName), Qt::CaseInsensitive) == 0)
            return key;
    }
    return std::nullopt;
}

Qt::MouseButton ToQtButton(MouseButton button)
{
    switch (button) {
    case MouseButton::Right:
        return Qt::RightButton;
    case MouseButton::Middle:
        return Qt::MiddleButton;
    case MouseButton::Left:
        break;
    }
    return Qt::LeftButton;
}

std::optional<MouseButton> FromQtButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// The local files of a drop, as a file manager offers them.
std::vector<std::string> DroppedFiles(QMimeData const* data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (QUrl const& url : data->urls()) {
        if (url.isLocalFile())
            paths.push_back(ToUtf8(url.toLocalFile()));
    }
    return paths;
}

std::string Quoted(std::string const& text)
{
    return "\"" + text + "\"";
}

}

QtDialogWindow::QtDialogWindow(DialogEventSink& events)
    : QWidget(nullptr, Qt::Window)
    , m_events(events)
{
    setFont(ScriptFont(FontStyle { "MS Sans Serif", DefaultPoints, false, false }));
    SetFrame(true, true, false, false);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* previous, QWidget* current) { FocusMoved(previous, current); });
}

QtDialogWindow::~QtDialogWindow()
{
    // The controls go while this object is still whole, and nothing they signal on the
    // way out reaches the sink.
    disconnect(m_focusWatch);
    ScriptChange closing(m_scriptChanges);
    for (Control& control : m_controls) {
        delete control.widget;
        delete control.trayIcon;
    }
    qDeleteAll(m_menus);
}

int QtDialogWindow::CaptionHeight()
{
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

void QtDialogWindow::SetTitle(std::string const& title)
{
    setWindowTitle(ToQString(title));
}

void QtDialogWindow::SetGeometry(std::optional<int> top, std::optional<int> left, int width, int height)
{
    setFixedSize(std::max(0, width), std::max(0, height - CaptionHeight()));
    // A hidden window has its resize event only when shown.
    DockStatusBars();
    Move(top, left);
}

void QtDialogWindow::SetFrame(bool systemMenu, bool minimiseBox, bool stayOnTop, bool smallCaption)
{
    ScriptChange change(m_scriptChanges);
    Qt::WindowFlags flags = (smallCaption ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    // Without the system menu the caption has no buttons at all.
    if (systemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (minimiseBox)
            flags |= Qt::WindowMinimizeButtonHint;
    }
    if (stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return;
    // New flags hide the window and let the frame move it.
    QPoint position = pos();
    bool shown = isVisible();
    setWindowFlags(flags);
    move(position);
    if (shown)
        show();
}

void QtDialogWindow::SetAcceptDrops(bool accept)
{
    m_acceptDrops = accept;
    setAcceptDrops(accept);
}

void QtDialogWindow::Show()
{
    show();
    raise();
    activateWindow();
}

WindowState QtDialogWindow::State()
{
    Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return WindowState::Minimised;
    if (state & Qt::WindowMaximized)
        return WindowState::Maximised;
    return WindowState::Normal;
}

void QtDialogWindow::SetState(WindowState state)
{
    Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == WindowState::Minimised)
        states |= Qt::WindowMinimized;
    else if (state == WindowState::Maximised)
        states |= Qt::WindowMaximized;
    setWindowState(states);
}

int QtDialogWindow::Top()
{
    return pos().y();
}

int QtDialogWindow::Left()
{
    return pos().x();
}

void QtDialogWindow::Move(std::optional<int> top, std::optional<int> left)
{
    // A missing coordinate centres the outer window on the primary screen along that axis.
    QRect screen;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->geometry();
    int outerHeight = height() + CaptionHeight();
    int x = left ? *left : screen.x() + (screen.width() - width()) / 2;
    int y = top ? *top : screen.y() + (screen.height() - outerHeight) / 2;
    move(x, y);
}

ControlId QtDialogWindow::AddControl(ControlKind kind, std::string const& name, Bounds const& bounds)
{
    auto id = static_cast<ControlId>(m_controls.size());
    Control control;
    control.kind = kind;
    switch (kind) {
    case ControlKind::Button: {
        auto* button = new QPushButton(this);
        // Enter pushes the focused button, as in a dialog.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, id] { Report(id, ControlEventKind::Button); });
        control.widget = button;
        break;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(this);
        // File drops go past the field to the window.
        edit->setAcceptDrops(false);
        control.widget = edit;
        break;
    }
    case ControlKind::Text: {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control.widget = label;
        break;
    }
    case ControlKind::Check: {
        auto* check = new ScriptCheckBox(this);
        // Only a click: the script's SetValue changes the state without one.
        connect(check, &QCheckBox::clicked, this, [this, id] { Report(id, ControlEventKind::Click); });
        control.widget = check;
        break;
    }
    case ControlKind::Radio:
        control.widget = new RadioGroup(this, [this, id] { Report(id, ControlEventKind::Click); });
        break;
    case ControlKind::List: {
        auto* list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setAcceptDrops(false);
        connect(list, &QListWidget::itemSelectionChanged, this, [this, id] { Report(id, ControlEventKind::Click); });
        control.widget = list;
        break;
    }
    case ControlKind::Combo: {
        auto* combo = new QComboBox(this);
        combo->setEditable(true);
        // Enter in the edit part neither adds an item nor completes one.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->lineEdit()->setAcceptDrops(false);
        connect(combo, &QComboBox::activated, this, [this, id] { Report(id, ControlEventKind::Click); });
        control.widget = combo;
        break;
    }
    case ControlKind::Progress: {
        auto* progress = new QProgressBar(this);
        progress->setRange(0, 100);
        progress->setValue(0);
        progress->setTextVisible(false);
        control.widget = progress;
        break;
    }
    case ControlKind::Status: {
        auto* status = new QLabel(this);
        status->setTextFormat(Qt::PlainText);
        status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        status->setIndent(2);
        control.statusHeight = bounds.height > 0 ? bounds.height : status->sizeHint().height();
        control.widget = status;
        break;
    }
    case ControlKind::Bitmap:
        control.widget = new PictureBox(this, [this, id](Qt::MouseButton button, QPoint point) {
            if (std::optional<MouseButton> pressed = FromQtButton(button); pressed && m_scriptChanges == 0)
                m_events.PictureClicked(id, *pressed, point.x(), point.y());
        });
        break;
    case ControlKind::TaskIcon: {
        auto* tray = new QSystemTrayIcon(QApplication::windowIcon(), this);
        connect(tray, &QSystemTrayIcon::activated, this, [this, id](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                Report(id, ControlEventKind::TrayClick);
        });
        control.trayIcon = tray;
        break;
    }
    }
    if (control.widget) {
        control.widget->setObjectName(ToQString(name));
        control.widget->setGeometry(bounds.left, bounds.top, std::max(0, bounds.width), std::max(0, bounds.height));
        control.widget->show();
    } else if (control.trayIcon) {
        control.trayIcon->setObjectName(ToQString(name));
    }
    m_controls.push_back(std::move(control));
    if (kind == ControlKind::Status)
        DockStatusBars();
    return id;
}

void QtDialogWindow::SetText(ControlId id, std::string const& text)
{
    Control* control = Find(id);
    if (!control)
        return;
    ScriptChange change(m_scriptChanges);
    QString value = ToQString(text);
    switch (control->kind) {
    case ControlKind::Button:
    case ControlKind::Check:
        static_cast<QAbstractButton*>(control->widget)->setText(value);
        break;
    case ControlKind::Radio:
        static_cast<RadioGroup*>(control->widget)->setTitle(value);
        break;
    case ControlKind::Edit:
        static_cast<QLineEdit*>(control->widget)->setText(value);
        break;
    case ControlKind::Text:
        static_cast<QLabel*>(control->widget)->setText(ToQStringWithLineBreaks(text));
        FitText(*control);
        break;
    case ControlKind::Status:
        static_cast<QLabel*>(control->widget)->setText(value);
        break;
    case ControlKind::List: {
        auto* list = static_cast<QListWidget*>(control->widget);
        SelectListRow(*list, IndexIgnoringCase(ListItems(*list), value));
        break;
    }
    case ControlKind::Combo: {
        auto* combo = static_cast<QComboBox*>(control->widget);
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(IndexIgnoringCase(ComboItems(*combo), value));
        break;
    }
    case ControlKind::TaskIcon:
        control->trayIcon->setToolTip(value);
        break;
    case ControlKind::Progress:
    case ControlKind::Bitmap:
        control->text = value;
        break;
    }
}

std::string QtDialogWindow::Text(ControlId id)
{
    Control* control = Find(id);
    if (!control)
        return {};
    switch (control->kind) {
    case ControlKind::Button:
    case ControlKind::Check:
        return ToUtf8(static_cast<QAbstractButton*>(control->widget)->text());
    case ControlKind::Radio:
        return ToUtf8(static_cast<RadioGroup*>(control->widget)->title());
    case ControlKind::Edit:
        return ToUtf8(static_cast<QLineEdit*>(control->widget)->text());
    case ControlKind::Text:
    case ControlKind::Status:
        return ToUtf8(static_cast<QLabel*>(control->widget)->text());
    case ControlKind::List: {
        auto* list = static_cast<QListWidget*>(control->widget);
        int row = ListSelectedRow(*list);
        return row < 0 ? std::string() : ToUtf8(list->item(row)->text());
    }
    case ControlKind::Combo:
        return ToUtf8(static_cast<QComboBox*>(control->widget)->currentText());
    case ControlKind::TaskIcon:
        return ToUtf8(control->trayIcon->toolTip());
    case ControlKind::Progress:
    case ControlKind::Bitmap:
        break;
    }
    return ToUtf8(control->text);
}

void QtDialogWindow::SetFont(ControlId id, FontStyle const& font)
{
    Control* control = Find(id);
    if (!control || !control->widget)
        return;
    control->widget->setFont(ScriptFont(font));
    FitText(*control);
}

void QtDialogWindow::SetColours(ControlId id, Colour const& background, Colour const& foreground)
{
    Control* control = Find(id);
    if (!control || !control->widget)
        return;
    QColor back = ToQColor(background);
    QColor fore = ToQColor(foreground);
    QPalette palette = control->widget->palette();
    bool fillsBackground = false;
    switch (control->kind) {
    case ControlKind::Button:
        palette.setColor(QPalette::Button, back);
        SetEnabledColour(palette, QPalette::ButtonText, fore);
        break;
    case ControlKind::Edit:
    case ControlKind::List:
        palette.setColor(QPalette::Base, back);
        SetEnabledColour(palette, QPalette::Text, fore);
        break;
    case ControlKind::Combo:
        palette.setColor(QPalette::Base, back);
        palette.setColor(QPalette::Button, back);
        SetEnabledColour(palette, QPalette::Text, fore);
        SetEnabledColour(palette, QPalette::ButtonText, fore);
        break;
    case ControlKind::Progress:
        palette.setColor(QPalette::Base, back);
        palette.setColor(QPalette::Window, back);
        SetEnabledColour(palette, QPalette::Highlight, fore);
        break;
    case ControlKind::Text:
    case ControlKind::Status:
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::Bitmap:
        palette.setColor(QPalette::Window, back);
        SetEnabledColour(palette, QPalette::WindowText, fore);
        fillsBackground = true;
        break;
    case ControlKind::TaskIcon:
        return;
    }
    control->widget->setPalette(palette);
    control->coloured = true;
    if (fillsBackground)
        control->widget->setAutoFillBackground(!control->transparent);
}

void QtDialogWindow::SetTextLayout(ControlId id, bool autoSize, bool wordWrap, TextAlignment alignment, bool transparent)
{
    Control* control = Find(id);
    if (!control || control->kind != ControlKind::Text)
        return;
    auto* label = static_cast<QLabel*>(control->widget);
    Qt::Alignment horizontal = alignment == TextAlignment::Right ? Qt::AlignRight : alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(wordWrap);
    control->autoSize = autoSize;
    control->transparent = transparent;
    label->setAutoFillBackground(control->coloured && !transparent);
    FitText(*control);
}

void QtDialogWindow::SetPassword(ControlId id)
{
    Control* control = Find(id);
    if (!control || control->kind != ControlKind::Edit)
        return;
    auto* edit = static_cast<QLineEdit*>(control->widget);
    auto* style = new StarPasswordStyle;
    style->setParent(edit);
    edit->setStyle(style);
    edit->setEchoMode(QLineEdit::Password);
}

void QtDialogWindow::SetDefaultButton(ControlId id)
{
    Control* control = Find(id);
    if (!control || control->kind != ControlKind::Button)
        return;
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = static_cast<QPushButton*>(control->widget);
    m_defaultButton->setDefault(true);
}

void QtDialogWindow::SetDropDownList(ControlId id)
{
    Control* control = Find(id);
    if (!control || control->kind != ControlKind::Combo)
        return;
    ScriptChange change(m_scriptChanges);
    auto* combo = static_cast<QComboBox*>(control->widget);
    QString text = combo->currentText();
    combo->setEditable(false);
    // A list shows only its items: a text given before selects the equal one.
    combo->setCurrentIndex(IndexIgnoringCase(ComboItems(*combo), text));
}

void QtDialogWindow::SetSorted(ControlId id)
{
    Control* control = Find(id);
    if (!control || control->sorted)
        return;
    ScriptChange change(m_scriptChanges);
    if (control->kind == ControlKind::List) {
        auto* list = static_cast<QListWidget*>(control->widget);
        int selected = ListSelectedRow(*list);
        auto [sorted, order] = SortedItems(ListItems(*list));
        list->clear();
        list->addItems(sorted);
        auto moved = std::find(order.begin(), order.end(), selected);
        SelectListRow(*list, moved == order.end() ? -1 : static_cast<int>(moved - order.begin()));
    } else if (control->kind == ControlKind::Combo) {
        auto* combo = static_cast<QComboBox*>(control->widget);
        ComboTextKeeper keeper(*combo);
        auto [sorted, order] = SortedItems(ComboItems(*combo));
        combo->clear();
        combo->addItems(sorted);
        auto moved = std::find(order.begin(), order.end(), keeper.Index());
        keeper.Moved(moved == order.end() ? -1 : static_cast<int>(moved - order.begin()));
    } else {
        return;
    }
    control->sorted = true;
}

void QtDialogWindow::EnableEvent(ControlId id, ControlEventKind kind)
{
    if (Control* control = Find(id))
        control->events[static_cast<std::size_t>(kind)] = true;
}

void QtDialogWindow::SetVisible(ControlId id, bool visible)
{
    Control* control = Find(id);
    if (!control)
        return;
    ScriptChange change(m_scriptChanges);
    if (control->widget)
        control->widget->setVisible(visible);
    else
        control->trayVisible = visible;
}

void QtDialogWindow::SetEnabled(ControlId id, bool enabled)
{
    Control* control = Find(id);
    if (!control)
        return;
    ScriptChange change(m_scriptChanges);
    if (control->widget)
        control->widget->setEnabled(enabled);
    else
        control->trayEnabled = enabled;
}

bool QtDialogWindow::Visible(ControlId id)
{
    Control* control = Find(id);
    if (!control)
        return false;
    return control->widget ? !control->widget->isHidden() : control->trayVisible;
}

bool QtDialogWindow::Enabled(ControlId id)
{
    Control* control = Find(id);
    if (!control)
        return false;
    return control->widget ? control->widget->isEnabledTo(this) : control->trayEnabled;
}

bool QtDialogWindow::Focus(ControlId id)
{
    Control* control = Find(id);
    if (!control || !control->widget || control->widget->isHidden() || !control->widget->isEnabledTo(this))
        return false;
    ScriptChange change(m_scriptChanges);
    QWidget* target = FocusTarget(*control);
    target->setFocus(Qt::OtherFocusReason);
    return ControlOf(focusWidget()) == control;
}

void QtDialogWindow::SetValue(ControlId id, int value)
{
    Control* control = Find(id);
    if (!control)
        return;
    ScriptChange change(m_scriptChanges);
    if (control->kind == ControlKind::Check) {
        Qt::CheckState state = value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
        static_cast<QCheckBox*>(control->widget)->setCheckState(state);
    } else if (control->kind == ControlKind::Progress) {
        static_cast<QProgressBar*>(control->widget)->setValue(std::clamp(value, 0, 100));
    }
}

int QtDialogWindow::Value(ControlId id)
{
    Control* control = Find(id);
    if (!control)
        return 0;
    if (control->kind == ControlKind::Check) {
        switch (static_cast<QCheckBox*>(control->widget)->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        case Qt::Unchecked:
            return 0;
        }
    }
    if (control->kind == ControlKind::Progress)
        return static_cast<QProgressBar*>(control->widget)->value();
    return 0;
}

void QtDialogWindow::SetItems(ControlId id, std::vector<std::string> const& items)
{
    Control* control = Find(id);
    if (!control)
        return;
    ScriptChange change(m_scriptChanges);
    QStringList texts = ToQStrings(items);
    if (control->sorted)
        texts = SortedItems(texts).first;
    switch (control->kind) {
    case ControlKind::Radio:
        static_cast<RadioGroup*>(control->widget)->SetItems(texts);
        break;
    case ControlKind::List: {
        auto* list = static_cast<QListWidget*>(control->widget);
        list->clear();
        list->addItems(texts);
        break;
    }
    case ControlKind::Combo: {
        auto* combo = static_cast<QComboBox*>(control->widget);
        ComboTextKeeper keeper(*combo);
        combo->clear();
        combo->addItems(texts);
        keeper.Moved(-1);
        break;
    }
    default:
        break;
    }
}

std::vector<std::string> QtDialogWindow::Items(ControlId id)
{
    Control* control = Find(id);
    if (!control)
        return {};
    switch (control->kind) {
    case ControlKind::Radio:
        return ToUtf8Strings(static_cast<RadioGroup*>(control->widget)->Items());
    case ControlKind::List:
        return ToUtf8Strings(ListItems(*static_cast<QListWidget*>(control->widget)));
    case ControlKind::Combo:
        return ToUtf8Strings(ComboItems(*static_cast<QComboBox*>(control->widget)));
    default:
        return {};
    }
}

void QtDialogWindow::InsertItem(ControlId id, int index, std::string const& item)
{
    Control* control = Find(id);
    if (!control)
        return;
    ScriptChange change(m_scriptChanges);
    QString text = ToQString(item);
    auto place = [&](QStringList const& items) {
        if (index >= 0 && index <= items.size())
            return index;
        return control->sorted ? SortedPosition(items, text) : static_cast<int>(items.size());
    };
    switch (control->kind) {
    case ControlKind::Radio: {
        auto* group = static_cast<RadioGroup*>(control->widget);
        group->InsertItem(place(group->Items()), text);
        break;
    }
    case ControlKind::List: {
        auto* list = static_cast<QListWidget*>(control->widget);
        list->insertItem(place(ListItems(*list)), text);
        break;
    }
    case ControlKind::Combo: {
        auto* combo = static_cast<QComboBox*>(control->widget);
        ComboTextKeeper keeper(*combo);
        int position = place(ComboItems(*combo));
        combo->insertItem(position, text);
        if (keeper.Index() >= position)
            keeper.Moved(keeper.Index() + 1);
        break;
    }
    default:
        break;
    }
}

void QtDialogWindow::ReplaceItem(ControlId id, int index, std::string const& item)
{
    Control* control = Find(id);
    if (!control || index < 0)
        return;
    ScriptChange change(m_scriptChanges);
    QString text = ToQString(item);
    switch (control->kind) {
    case ControlKind::Radio:
        static_cast<RadioGroup*>(control->widget)->ReplaceItem(index, text);
        break;
    case ControlKind::List:
        if (QListWidgetItem* entry = static_cast<QListWidget*>(control->widget)->item(index))
            entry->setText(text);
        break;
    case ControlKind::Combo: {
        auto* combo = static_cast<QComboBox*>(control->widget);
        if (index < combo->count())
            combo->setItemText(index, text);
        break;
    }
    default:
        break;
    }
}

void QtDialogWindow::DeleteItem(ControlId id, int index)
{
    Control* control = Find(id);
    if (!control || index < 0)
        return;
    ScriptChange change(m_scriptChanges);
    switch (control->kind) {
    case ControlKind::Radio:
        static_cast<RadioGroup*>(control->widget)->DeleteItem(index);
        break;
    case ControlKind::List: {
        auto* list = static_cast<QListWidget*>(control->widget);
        if (index >= list->count())
            break;
        int selected = ListSelectedRow(*list);
        delete list->takeItem(index);
        // The selection goes with its item; Qt would hand it to a neighbour.
        SelectListRow(*list, selected == index ? -1 : selected > index ? selected - 1 : selected);
        break;
    }
    case ControlKind::Combo: {
        auto* combo = static_cast<QComboBox*>(control->widget);
        if (index >= combo->count())
            break;
        ComboTextKeeper keeper(*combo);
        combo->removeItem(index);
        int selected = keeper.Index();
        keeper.Moved(selected == index ? -1 : selected > index ? selected - 1 : selected);
        break;
    }
    default:
        break;
    }
}

int QtDialogWindow::SelectedIndex(ControlId id)
{
    Control* control = Find(id);
    if (!control)
        return -1;
    switch (control->kind) {
    case ControlKind::Radio:
        return static_cast<RadioGroup*>(control->widget)->SelectedIndex();
    case ControlKind::List:
        return ListSelectedRow(*static_cast<QListWidget*>(control->widget));
    case ControlKind::Combo: {
        auto* combo = static_cast<QComboBox*>(control->widget);
        int index = combo->currentIndex();
        // Typing over the selected item's text leaves no item selected.
        if (index >= 0 && combo->isEditable() && combo->currentText() != combo->itemText(index))
            return -1;
        return index;
    }
    default:
        return -1;
    }
}

void QtDialogWindow::SetSelectedIndex(ControlId id, int index)
{
    Control* control = Find(id);
    if (!control)
        return;
    ScriptChange change(m_scriptChanges);
    switch (control->kind) {
    case ControlKind::Radio:
        static_cast<RadioGroup*>(control->widget)->SetSelectedIndex(index);
        break;
    case ControlKind::List:
        SelectListRow(*static_cast<QListWidget*>(control->widget), index);
        break;
    case ControlKind::Combo: {
        auto* combo = static_cast<QComboBox*>(control->widget);
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        break;
    }
    default:
        break;
    }
}

bool QtDialogWindow::LoadPicture(ControlId id, std::string const& path)
{
    Control* control = Find(id);
    if (!control || control->kind != ControlKind::Bitmap)
        return false;
    QImage picture = ReadPictureFile(ToQString(path));
    if (picture.isNull())
        return false;
    static_cast<PictureBox*>(control->widget)->SetPicture(QPixmap::fromImage(picture));
    return true;
}

bool QtDialogWindow::LoadPictureData(ControlId id, std::string const& imageBytes)
{
    Control* control = Find(id);
    if (!control || control->kind != ControlKind::Bitmap)
        return false;
    QImage picture = ReadPictureData(QByteArray::fromStdString(imageBytes));
    if (picture.isNull())
        return false;
    static_cast<PictureBox*>(control->widget)->SetPicture(QPixmap::fromImage(picture));
    return true;
}

void QtDialogWindow::SetPictureLayout(ControlId id, bool autoSize, bool stretch, bool clickable, PictureCursor cursor)
{
    Control* control = Find(id);
    if (!control || control->kind != ControlKind::Bitmap)
        return;
    auto* picture = static_cast<PictureBox*>(control->widget);
    picture->SetFitting(autoSize, stretch);
    picture->SetClickable(clickable);
    switch (cursor) {
    case PictureCursor::Default:
        picture->unsetCursor();
        break;
    case PictureCursor::Hand:
        picture->setCursor(Qt::PointingHandCursor);
        break;
    case PictureCursor::Cross:
        picture->setCursor(Qt::CrossCursor);
        break;
    }
}

bool QtDialogWindow::SetTrayActive(ControlId id, bool active)
{
    Control* control = Find(id);
    if (!control || !control->trayIcon)
        return false;
    if (!active || !QSystemTrayIcon::isSystemTrayAvailable()) {
        control->trayIcon->hide();
        return false;
    }
    control->trayIcon->show();
    return control->trayIcon->isVisible();
}

bool QtDialogWindow::SetTrayIcon(ControlId id, std::string const& path)
{
    Control* control = Find(id);
    if (!control || !control->trayIcon)
        return false;
    QIcon icon = path.empty() ? QApplication::windowIcon() : ReadIconFile(ToQString(path));
    if (icon.isNull())
        return false;
    control->trayIcon->setIcon(icon);
    return true;
}

bool QtDialogWindow::SetTrayIconData(ControlId id, std::string const& iconBytes)
{
    Control* control = Find(id);
    if (!control || !control->trayIcon)
        return false;
    QIcon icon = ReadIconData(QByteArray::fromStdString(iconBytes));
    if (icon.isNull())
        return false;
    control->trayIcon->setIcon(icon);
    return true;
}

int QtDialogWindow::AddPopupMenu(std::vector<std::string> const& captions)
{
    auto* menu = new QMenu(this);
    for (std::string const& caption : captions) {
        QAction* action = menu->addAction(ToQString(caption));
        // The event names the entry by the caption exactly as the script gave it.
        action->setData(QByteArray::fromStdString(caption));
        connect(action, &QAction::triggered, this, [this, caption] {
            if (m_scriptChanges == 0)
                m_events.MenuChosen(caption);
        });
    }
    m_menus.push_back(menu);
    return static_cast<int>(m_menus.size());
}

void QtDialogWindow::ShowPopupMenu(int menu)
{
    if (menu >= 1 && menu <= static_cast<int>(m_menus.size()))
        m_menus[static_cast<std::size_t>(menu - 1)]->popup(QCursor::pos());
}

std::optional<std::string> QtDialogWindow::Perform(UserAction const& action)
{
    if (!isVisible())
        return "the window is not shown";
    // A person works in the window that has the keyboard.
    if (!isActiveWindow()) {
        activateWindow();
        QApplication::processEvents();
    }
    switch (action.kind) {
    case UserAction::Kind::Close:
        close();
        return std::nullopt;
    case UserAction::Kind::Drop:
        PerformDrop(action.paths);
        return std::nullopt;
    case UserAction::Kind::Menu:
        return PerformMenu(action.text);
    case UserAction::Kind::Key:
        return PerformKey(action.text);
    default:
        break;
    }
    Control* control = Find(action.control);
    if (!control)
        return "there is no control " + std::to_string(action.control);
    if (!Visible(action.control))
        return "the control is hidden";
    if (!Enabled(action.control))
        return "the control is disabled";
    switch (action.kind) {
    case UserAction::Kind::Click:
        return PerformClick(*control, action.text);
    case UserAction::Kind::Type:
        return PerformType(*control, action.text);
    case UserAction::Kind::Choose:
        return PerformChoose(*control, action.text);
    case UserAction::Kind::Focus:
        return PerformFocus(*control);
    case UserAction::Kind::Picture:
        return PerformPicture(*control, action);
    case UserAction::Kind::Tray:
        if (!control->trayIcon)
            return "not a tray icon";
        if (!control->trayIcon->isVisible())
            return "the tray icon is not shown";
        emit control->trayIcon->activated(QSystemTrayIcon::Trigger);
        return std::nullopt;
    default:
        break;
    }
    return std::nullopt;
}

bool QtDialogWindow::Snapshot(std::string const& path)
{
    return grab().save(ToQString(path), "PNG");
}

void QtDialogWindow::closeEvent(QCloseEvent* event)
{
    // The script decides whether the window goes.
    event->ignore();
    m_events.CloseRequested();
}

void QtDialogWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = CurrentMenu()) {
        menu->popup(event->globalPos());
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

void QtDialogWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_acceptDrops && !DroppedFiles(event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void QtDialogWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_acceptDrops && !DroppedFiles(event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void QtDialogWindow::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths = DroppedFiles(event->mimeData());
    if (!m_acceptDrops || paths.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_events.FilesDropped(paths);
}

void QtDialogWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter that no control took pushes the default button, as in a dialog.
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && m_defaultButton && m_defaultButton->isVisible() && m_defaultButton->isEnabled()) {
        m_defaultButton->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QtDialogWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DockStatusBars();
}

QtDialogWindow::Control* QtDialogWindow::Find(ControlId id)
{
    if (id < 0 || id >= static_cast<ControlId>(m_controls.size()))
        return nullptr;
    return &m_controls[static_cast<std::size_t>(id)];
}

QtDialogWindow::Control* QtDialogWindow::ControlOf(QWidget* widget)
{
    // A control's parts (a combo box's list, a group's options) all lead up to it; the
    // list of a combo box is a window of its own, so the walk does not stop at windows.
    while (widget && widget->parentWidget() != this)
        widget = widget->parentWidget();
    if (!widget)
        return nullptr;
    for (Control& control : m_controls) {
        if (control.widget == widget)
            return &control;
    }
    return nullptr;
}

ControlId QtDialogWindow::IdOf(Control const& control) const
{
    return static_cast<ControlId>(&control - m_controls.data());
}

bool QtDialogWindow::EventEnabled(Control const& control, ControlEventKind kind) const
{
    // Buttons always report; everything else only once the script asked for it.
    return kind == ControlEventKind::Button || control.events[static_cast<std::size_t>(kind)];
}

void QtDialogWindow::Report(ControlId id, ControlEventKind kind)
{
    Control const* control = Find(id);
    if (control && m_scriptChanges == 0 && EventEnabled(*control, kind))
        m_events.ControlEvent(id, kind);
}

QWidget* QtDialogWindow::FocusTarget(Control const& control) const
{
    if (control.kind == ControlKind::Radio) {
        // The keyboard is on one option: the selected one, or else the first.
        auto* group = static_cast<RadioGroup*>(control.widget);
        if (QRadioButton* selected = group->Button(group->SelectedIndex()))
            return selected;
        if (QRadioButton* first = group->Button(0))
            return first;
    }
    return control.widget;
}

void QtDialogWindow::FocusMoved(QWidget* previous, QWidget* current)
{
    if (m_scriptChanges > 0)
        return;
    Control* left = ControlOf(previous);
    if (left && left != ControlOf(current))
        Report(IdOf(*left), ControlEventKind::Exit);
}

void QtDialogWindow::FitText(Control const& control)
{
    if (control.kind != ControlKind::Text || !control.autoSize)
        return;
    auto* label = static_cast<QLabel*>(control.widget);
    if (label->wordWrap() && label->width() > 0)
        label->resize(label->width(), label->heightForWidth(label->width()));
    else
        label->resize(label->sizeHint());
}

void QtDialogWindow::DockStatusBars()
{
    for (Control const& control : m_controls) {
        if (control.kind == ControlKind::Status)
            control.widget->setGeometry(0, height() - control.statusHeight, width(), control.statusHeight);
    }
}

QMenu* QtDialogWindow::CurrentMenu() const
{
    return m_menus.empty() ? nullptr : m_menus.back();
}

std::optional<std::string> QtDialogWindow::PerformClick(Control& control, std::string const& item)
{
    switch (control.kind) {
    case ControlKind::Button:
        SimulateClick(*control.widget, control.widget->rect().center());
        return std::nullopt;
    case ControlKind::Check: {
        // On the box itself: a wide check box takes clicks only on its box and caption.
        auto* check = static_cast<QCheckBox*>(control.widget);
        SimulateClick(*check, IndicatorCentre(*check, QStyle::SE_CheckBoxIndicator));
        return std::nullopt;
    }
    case ControlKind::Radio:
        return PerformChoose(control, item);
    default:
        return "not a button";
    }
}

std::optional<std::string> QtDialogWindow::PerformType(Control& control, std::string const& text)
{
    bool typable = control.kind == ControlKind::Edit || (control.kind == ControlKind::Combo && static_cast<QComboBox*>(control.widget)->isEditable());
    if (!typable)
        return "not an edit field";
    QWidget& field = *control.widget;
    field.setFocus(Qt::MouseFocusReason);
    SimulateKey(field, Qt::Key_A, Qt::ControlModifier);
    if (text.empty())
        SimulateKey(field, Qt::Key_Backspace);
    else
        SimulateTyping(field, ToQString(text));
    return std::nullopt;
}

std::optional<std::string> QtDialogWindow::PerformChoose(Control& control, std::string const& item)
{
    QString wanted = ToQString(item);
    switch (control.kind) {
    case ControlKind::Radio: {
        auto* group = static_cast<RadioGroup*>(control.widget);
        int index = group->Items().indexOf(wanted);
        QRadioButton* option = group->Button(index);
        if (!option)
            return "no item " + Quoted(item);
        if (!option->isEnabled())
            return "the item is disabled";
        SimulateClick(*option, IndicatorCentre(*option, QStyle::SE_RadioButtonIndicator));
        return std::nullopt;
    }
    case ControlKind::List: {
        auto* list = static_cast<QListWidget*>(control.widget);
        int row = ListItems(*list).indexOf(wanted);
        if (row < 0)
            return "no item " + Quoted(item);
        QListWidgetItem* entry = list->item(row);
        list->scrollToItem(entry);
        SimulateClick(*list->viewport(), list->visualItemRect(entry).center());
        return std::nullopt;
    }
    case ControlKind::Combo: {
        auto* combo = static_cast<QComboBox*>(control.widget);
        int index = ComboItems(*combo).indexOf(wanted);
        if (index < 0)
            return "no item " + Quoted(item);
        // Open the list, then click the item in it.
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QModelIndex entry = combo->model()->index(index, combo->modelColumn());
        view->scrollTo(entry);
        SimulateClick(*view->viewport(), view->visualRect(entry).center());
        if (view->isVisible()) {
            combo->hidePopup();
            return "the list did not take the click";
        }
        return std::nullopt;
    }
    default:
        return "the control has no items";
    }
}

std::optional<std::string> QtDialogWindow::PerformFocus(Control& control)
{
    // Only what Tab or a click can reach: not texts, pictures or progress bars.
    QWidget* target = FocusTarget(control);
    if (!target || target->focusPolicy() == Qt::NoFocus)
        return "the control cannot take the focus";
    target->setFocus(Qt::TabFocusReason);
    if (ControlOf(QApplication::focusWidget()) != &control)
        return "the control cannot take the focus";
    return std::nullopt;
}

std::optional<std::string> QtDialogWindow::PerformPicture(Control& control, UserAction const& action)
{
    if (control.kind != ControlKind::Bitmap)
        return "not a picture";
    auto* picture = static_cast<PictureBox*>(control.widget);
    QPoint point(action.x, action.y);
    if (!picture->rect().contains(point))
        return "the point is outside the picture";
    if (!picture->Clickable())
        return "the picture is not clickable";
    SimulateClick(*picture, point, ToQtButton(action.button));
    return std::nullopt;
}

std::optional<std::string> QtDialogWindow::PerformKey(std::string const& name)
{
    std::optional<Qt::Key> key = NamedKey(name);
    if (!key)
        return "no key " + Quoted(name);
    // Keys go where a keyboard sends them: to an open popup, else to the focused control.
    QWidget* target = QApplication::activePopupWidget();
    if (target && target->focusWidget())
        target = target->focusWidget();
    if (!target)
        target = focusWidget();
    if (!target)
        target = this;
    SimulateKey(*target, *key);
    return std::nullopt;
}

std::optional<std::string> QtDialogWindow::PerformMenu(std::string const& caption)
{
    QMenu* menu = CurrentMenu();
    if (!menu)
        return "the window has no popup menu";
    QByteArray wanted = QByteArray::fromStdString(caption);
    QList<QAction*> actions = menu->actions();
    auto entry = std::find_if(actions.begin(), actions.end(), [&wanted](QAction* action) { return action->data().toByteArray() == wanted; });
    if (entry == actions.end())
        return "no menu entry " + Quoted(caption);
    // Right click in the window, then a click on the entry.
    menu->popup(mapToGlobal(rect().center()));
    SimulateClick(*menu, menu->actionGeometry(*entry).center());
    if (menu->isVisible()) {
        menu->hide();
        return "the menu did not take the click";
    }
    return std::nullopt;
}

void QtDialogWindow::PerformDrop(std::vector<std::string> const& paths)
{
    QList<QUrl> urls;
    for (std::string const& path : paths)
        urls << QUrl::fromLocalFile(QFileInfo(ToQString(path)).absoluteFilePath());
    QMimeData data;
    data.setUrls(urls);
    // Dragged in over the middle of the window and let go there; a window that takes no
    // drops refuses at the entry, as it would for a file manager.
    QPoint point = rect().center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(this, &enter);
    if (!enter.isAccepted())
        return;
    QDragMoveEvent moved(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(this, &moved);
    if (!moved.isAccepted())
        return;
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(this, &drop);
}

}
