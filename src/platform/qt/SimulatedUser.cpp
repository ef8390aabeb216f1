#include "platform/qt/SimulatedUser.h"

#include "platform/qt/SpontaneousEventMark.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <ranges>
#include <utility>

QT_BEGIN_NAMESPACE
// Qt's own step before a key press: offers the key to shortcuts (mnemonics, menus,
// a window's Escape) as the window system's delivery does. Exported by Qt GUI.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* receiver, ulong timestamp, int key, Qt::KeyboardModifiers modifiers,
    QString const& text, bool autoRepeat, ushort count);
QT_END_NAMESPACE

namespace velmora {

namespace {

// Far enough apart that no two clicks ever count as a double click.
ulong NextTimestamp()
{
    static ulong timestamp = 0;
    timestamp += 10000;
    return timestamp;
}

void SendMouseEvent(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, widget.mapToGlobal(point), button, buttons, Qt::NoModifier);
    event.setTimestamp(NextTimestamp());
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(&widget, &event);
}

// The key a keyboard reports with a character: its upper-case code for Latin-1 and
// the rest of the basic plane; none for control characters, which must not act as
// Tab or Enter in the middle of a typed text.
Qt::Key KeyForCharacter(char32_t character)
{
    if (character < 0x20 || character == 0x7F || character > 0xFFFF)
        return Qt::Key_unknown;
    return static_cast<Qt::Key>(QChar(static_cast<char16_t>(character)).toUpper().unicode());
}

// The text a keyboard sends with a key pressed on its own: letters in lower case,
// the printable ASCII keys themselves, and the control characters of the editing keys.
QString KeyText(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QString(QChar(0x1B));
    default:
        break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(static_cast<char16_t>(key - Qt::Key_A + 'a')));
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(static_cast<char16_t>(key)));
    return {};
}

// One key event, delivered as the window system delivers it: shortcuts first on a press.
void SendKeyEvent(QWidget& widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, QString const& text)
{
    QKeyEvent event(type, key, modifiers, text);
    QSpontaneKeyEvent::setSpontaneous(&event);
    if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(&widget, event.timestamp(), key, modifiers, text, false, 1))
        return;
    QApplication::instance()->notify(&widget, &event);
}

// The modifier keys in the order a hand presses them, each with those held before it.
constexpr std::pair<Qt::KeyboardModifier, Qt::Key> ModifierKeys[] = {
    { Qt::ShiftModifier, Qt::Key_Shift },
    { Qt::ControlModifier, Qt::Key_Control },
    { Qt::AltModifier, Qt::Key_Alt },
    { Qt::MetaModifier, Qt::Key_Meta },
};

// A press and a release of key with the modifiers held around it.
void SendKeyClick(QWidget& widget, Qt::Key key, QString const& text, Qt::KeyboardModifiers modifiers)
{
    QPointer<QWidget> target(&widget);
    Qt::KeyboardModifiers held;
    for (auto const& [modifier, modifierKey] : ModifierKeys) {
        if (modifiers & modifier) {
            SendKeyEvent(widget, QEvent::KeyPress, modifierKey, held, {});
            held |= modifier;
        }
    }
    SendKeyEvent(widget, QEvent::KeyPress, key, modifiers, text);
    // The press may have closed the widget's window or destroyed the widget.
    if (!target)
        return;
    SendKeyEvent(widget, QEvent::KeyRelease, key, modifiers, text);
    for (auto const& [modifier, modifierKey] : ModifierKeys | std::views::reverse) {
        if (modifiers & modifier) {
            held &= ~modifier;
            SendKeyEvent(widget, QEvent::KeyRelease, modifierKey, held | modifier, {});
        }
    }
}

}

void SimulateClick(QWidget& widget, QPoint point, Qt::MouseButton button)
{
    QPointer<QWidget> target(&widget);
    SendMouseEvent(widget, QEvent::MouseButtonPress, point, button, button);
    // The press may have closed the widget's window or destroyed the widget.
    if (target)
        SendMouseEvent(*target, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
}

void SimulateKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    SendKeyClick(widget, key, KeyText(key), modifiers);
}

void SimulateTyping(QWidget& widget, QString const& text)
{
    QPointer<QWidget> target(&widget);
    for (uint code : text.toUcs4()) {
        auto character = static_cast<char32_t>(code);
        if (!target)
            return;
        QString typed = QString::fromUcs4(&character, 1);
        SendKeyClick(*target, KeyForCharacter(character), typed, Qt::NoModifier);
    }
}

void SimulateTypingOver(QWidget& field, QString const& text)
{
    field.setFocus(Qt::MouseFocusReason);
    SimulateKey(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        SimulateKey(field, Qt::Key_Backspace);
    else
        SimulateTyping(field, text);
}

}
