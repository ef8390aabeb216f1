#include "platform/qt/SimulatedUser.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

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
    QTest::keyClick(&widget, key, modifiers);
}

void SimulateTyping(QWidget& widget, QString const& text)
{
    QPointer<QWidget> target(&widget);
    for (uint code : text.toUcs4()) {
        auto character = static_cast<char32_t>(code);
        if (!target)
            return;
        QString typed = QString::fromUcs4(&character, 1);
        QTest::sendKeyEvent(QTest::Click, target.data(), KeyForCharacter(character), typed, Qt::NoModifier);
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
