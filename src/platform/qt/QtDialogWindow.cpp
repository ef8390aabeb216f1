#include "platform/qt/QtDialogWindow.h"

#include "platform/qt/PictureFiles.h"
#include "platform/qt/QtControlFactory.h"
#include "platform/qt/QtItemTexts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ScriptChange.h"
#include "platform/qt/SimulatedUser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <string>
#include <utility>

namespace velmora {

namespace {

constexpr int DefaultPoints = 8;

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

std::optional<Qt::Key> NamedKey(std::string const& name)
{
    static constexpr std::pair<char const*, Qt::Key> Keys[] = {
        { "enter", Qt::Key_Return },
        { "escape", Qt::Key_Escape },
        { "tab", Qt::Key_Tab },
        { "space", Qt::Key_Space },
        { "up", Qt::Key_Up },
        { "down", Qt::Key_Down },
        { "left", Qt::Key_Left },
        { "right", Qt::Key_Right },
    };
    QString wanted = ToQString(name).trimmed();
    for (auto const& [keyName, key] : Keys) {
        if (wanted.compare(QLatin1String(keyName), Qt::CaseInsensitive) == 0)
            return key;
    }
    return std::nullopt;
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
    m_controls.clear();
    qDeleteAll(m_menus);
}

std::uint64_t QtDialogWindow::FormWindowId()
{
    return static_cast<std::uint64_t>(winId());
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
    QtControl::Hooks hooks {
        [this, id](ControlEventKind event) { Report(id, event); },
        [this, id](MouseButton button, int x, int y) {
            if (m_scriptChanges == 0)
                m_events.PictureClicked(id, button, x, y);
        },
    };
    Control control { MakeQtControl(kind, this, hooks, bounds), {} };
    control.control->SetName(ToQString(name));
    if (QWidget* widget = control.control->Widget()) {
        widget->setGeometry(bounds.left, bounds.top, std::max(0, bounds.width), std::max(0, bounds.height));
        widget->show();
    }
    m_controls.push_back(std::move(control));
    DockStatusBars();
    return id;
}

void QtDialogWindow::SetText(ControlId id, std::string const& text)
{
    if (QtControl* control = Part(id)) {
        ScriptChange change(m_scriptChanges);
        control->SetText(text);
    }
}

std::string QtDialogWindow::Text(ControlId id)
{
    QtControl* control = Part(id);
    return control ? control->Text() : std::string();
}

void QtDialogWindow::SetFont(ControlId id, FontStyle const& font)
{
    if (QtControl* control = Part(id))
        control->SetFont(ScriptFont(font));
}

void QtDialogWindow::SetColours(ControlId id, Colour const& background, Colour const& foreground)
{
    if (QtControl* control = Part(id))
        control->SetColours(ToQColor(background), ToQColor(foreground));
}

void QtDialogWindow::SetTextLayout(ControlId id, bool autoSize, bool wordWrap, TextAlignment alignment, bool transparent)
{
    if (QtControl* control = Part(id))
        control->SetTextLayout(autoSize, wordWrap, alignment, transparent);
}

void QtDialogWindow::SetPassword(ControlId id)
{
    if (QtControl* control = Part(id))
        control->SetPassword();
}

void QtDialogWindow::SetDefaultButton(ControlId id)
{
    QtControl* control = Part(id);
    QPushButton* button = control ? control->PushButton() : nullptr;
    if (!button)
        return;
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    m_defaultButton->setDefault(true);
}

void QtDialogWindow::SetDropDownList(ControlId id)
{
    if (QtControl* control = Part(id)) {
        ScriptChange change(m_scriptChanges);
        control->SetDropDownList();
    }
}

void QtDialogWindow::EnableEvent(ControlId id, ControlEventKind kind)
{
    if (Control* control = Find(id))
        control->events[static_cast<std::size_t>(kind)] = true;
}

void QtDialogWindow::SetVisible(ControlId id, bool visible)
{
    if (QtControl* control = Part(id)) {
        ScriptChange change(m_scriptChanges);
        control->SetVisible(visible);
    }
}

void QtDialogWindow::SetEnabled(ControlId id, bool enabled)
{
    if (QtControl* control = Part(id)) {
        ScriptChange change(m_scriptChanges);
        control->SetEnabled(enabled);
    }
}

bool QtDialogWindow::Visible(ControlId id)
{
    QtControl* control = Part(id);
    return control && control->Visible();
}

bool QtDialogWindow::Enabled(ControlId id)
{
    QtControl* control = Part(id);
    return control && control->Enabled(this);
}

bool QtDialogWindow::Focus(ControlId id)
{
    QtControl* control = Part(id);
    if (!control || !control->Widget() || !control->Visible() || !control->Enabled(this))
        return false;
    ScriptChange change(m_scriptChanges);
    control->FocusTarget()->setFocus(Qt::OtherFocusReason);
    return ControlOf(focusWidget()) == id;
}

void QtDialogWindow::SetValue(ControlId id, int value)
{
    if (QtControl* control = Part(id)) {
        ScriptChange change(m_scriptChanges);
        control->SetValue(value);
    }
}

int QtDialogWindow::Value(ControlId id)
{
    QtControl* control = Part(id);
    return control ? control->Value() : 0;
}

void QtDialogWindow::SetItems(ControlId id, std::vector<std::string> const& items)
{
    if (QtControl* control = Part(id)) {
        ScriptChange change(m_scriptChanges);
        control->SetItems(ToQStrings(items));
    }
}

std::vector<std::string> QtDialogWindow::Items(ControlId id)
{
    QtControl* control = Part(id);
    return control ? ToUtf8Strings(control->Items()) : std::vector<std::string>();
}

int QtDialogWindow::ItemCount(ControlId id)
{
    QtControl* control = Part(id);
    return control ? control->ItemCount() : 0;
}

std::string QtDialogWindow::Item(ControlId id, int index)
{
    QtControl* control = Part(id);
    return control ? ToUtf8(control->Item(index)) : std::string();
}

void QtDialogWindow::InsertItem(ControlId id, int index, std::string const& item)
{
    if (QtControl* control = Part(id)) {
        ScriptChange change(m_scriptChanges);
        control->InsertItem(index, ToQString(item));
    }
}

void QtDialogWindow::ReplaceItem(ControlId id, int index, std::string const& item)
{
    QtControl* control = Part(id);
    if (!control || index < 0)
        return;
    ScriptChange change(m_scriptChanges);
    control->ReplaceItem(index, ToQString(item));
}

void QtDialogWindow::DeleteItem(ControlId id, int index)
{
    QtControl* control = Part(id);
    if (!control || index < 0)
        return;
    ScriptChange change(m_scriptChanges);
    control->DeleteItem(index);
}

int QtDialogWindow::SelectedIndex(ControlId id)
{
    QtControl* control = Part(id);
    return control ? control->SelectedIndex() : -1;
}

void QtDialogWindow::SetSelectedIndex(ControlId id, int index)
{
    if (QtControl* control = Part(id)) {
        ScriptChange change(m_scriptChanges);
        control->SetSelectedIndex(index);
    }
}

bool QtDialogWindow::LoadPicture(ControlId id, std::string const& path)
{
    QtControl* control = Part(id);
    return control && control->SetPicture(ReadPictureFile(ToQString(path)));
}

bool QtDialogWindow::LoadPictureData(ControlId id, std::string const& imageBytes)
{
    QtControl* control = Part(id);
    return control && control->SetPicture(ReadPictureData(QByteArray::fromStdString(imageBytes)));
}

void QtDialogWindow::SetPictureLayout(ControlId id, bool autoSize, bool stretch, bool clickable, PictureCursor cursor)
{
    if (QtControl* control = Part(id))
        control->SetPictureLayout(autoSize, stretch, clickable, cursor);
}

bool QtDialogWindow::SetTrayActive(ControlId id, bool active)
{
    QtControl* control = Part(id);
    return control && control->SetTrayActive(active);
}

bool QtDialogWindow::SetTrayIcon(ControlId id, std::string const& path)
{
    QtControl* control = Part(id);
    if (!control)
        return false;
    QIcon icon = path.empty() ? QApplication::windowIcon() : ReadIconFile(ToQString(path));
    return !icon.isNull() && control->SetTrayIcon(icon);
}

bool QtDialogWindow::SetTrayIconData(ControlId id, std::string const& iconBytes)
{
    QtControl* control = Part(id);
    if (!control)
        return false;
    QIcon icon = ReadIconData(QByteArray::fromStdString(iconBytes));
    return !icon.isNull() && control->SetTrayIcon(icon);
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
    ShowHeldItems();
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
    QtControl* control = Part(action.control);
    if (!control)
        return "there is no control " + std::to_string(action.control);
    if (!control->Visible())
        return "the control is hidden";
    if (!control->Enabled(this))
        return "the control is disabled";
    if (action.kind == UserAction::Kind::Focus)
        return PerformFocus(action.control);
    return PerformOnControl(*control, action);
}

bool QtDialogWindow::Snapshot(std::string const& path)
{
    ShowHeldItems();
    return grab().save(ToQString(path), "PNG");
}

std::uint64_t QtDialogWindow::NativeWindow(ControlId id)
{
    QtControl* control = Part(id);
    QWidget* widget = control ? control->Widget() : nullptr;
    // A widget gets a window of its own only when asked for one.
    return widget ? static_cast<std::uint64_t>(widget->winId()) : 0;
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

QtControl* QtDialogWindow::Part(ControlId id)
{
    Control* control = Find(id);
    return control ? control->control.get() : nullptr;
}

ControlId QtDialogWindow::ControlOf(QWidget* widget) const
{
    // A control's parts (a combo box's list, a group's options) all lead up to it; the
    // list of a combo box is a window of its own, so the walk does not stop at windows.
    while (widget && widget->parentWidget() != this)
        widget = widget->parentWidget();
    if (!widget)
        return -1;
    auto found = std::find_if(m_controls.begin(), m_controls.end(), [widget](Control const& control) { return control.control->Widget() == widget; });
    return found == m_controls.end() ? -1 : static_cast<ControlId>(found - m_controls.begin());
}

void QtDialogWindow::Report(ControlId id, ControlEventKind kind)
{
    // Buttons always report; everything else only once the script asked for it.
    Control const* control = Find(id);
    bool enabled = control && (kind == ControlEventKind::Button || control->events[static_cast<std::size_t>(kind)]);
    if (enabled && m_scriptChanges == 0)
        m_events.ControlEvent(id, kind);
}

void QtDialogWindow::FocusMoved(QWidget* previous, QWidget* current)
{
    if (m_scriptChanges > 0)
        return;
    ControlId left = ControlOf(previous);
    if (!current) {
        // Gone to no widget of this program, as while a combo box's list opens or closes:
        // the control has not been left until the focus lands elsewhere.
        if (left >= 0)
            m_focusLeftFrom = left;
        return;
    }
    ControlId arrived = ControlOf(current);
    if (left < 0) {
        left = m_focusLeftFrom;
    }
    m_focusLeftFrom = -1;
    if (left >= 0 && left != arrived)
        Report(left, ControlEventKind::Exit);
}

void QtDialogWindow::ShowHeldItems()
{
    ScriptChange change(m_scriptChanges);
    for (Control const& control : m_controls)
        control.control->ShowHeldItems();
}

void QtDialogWindow::DockStatusBars()
{
    for (Control const& control : m_controls)
        control.control->Dock(width(), height());
}

std::optional<std::string> QtDialogWindow::PerformOnControl(QtControl& control, UserAction const& action)
{
    switch (action.kind) {
    case UserAction::Kind::Click:
        return control.Click(action.text);
    case UserAction::Kind::Type:
        return control.Type(action.text);
    case UserAction::Kind::Choose:
        return control.Choose(action.text);
    case UserAction::Kind::Picture:
        return control.ClickPicture(action);
    case UserAction::Kind::Tray:
        return control.ClickTrayIcon();
    default:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> QtDialogWindow::PerformFocus(ControlId id)
{
    // Only what Tab or a click can reach: not texts, pictures or progress bars.
    QWidget* target = Part(id)->FocusTarget();
    if (!target || target->focusPolicy() == Qt::NoFocus)
        return "the control cannot take the focus";
    target->setFocus(Qt::TabFocusReason);
    if (ControlOf(QApplication::focusWidget()) != id)
        return "the control cannot take the focus";
    return std::nullopt;
}

QMenu* QtDialogWindow::CurrentMenu() const
{
    return m_menus.empty() ? nullptr : m_menus.back();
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
