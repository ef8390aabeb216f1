#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace velmora {

// Input made as the window system makes a person's: spontaneous events through the
// application object, so that focus on click, key propagation to the window and the
// widgets' own signals behave as they do for real input.

// A press and a release of the button at point, in the widget's coordinates.
void SimulateClick(QWidget& widget, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void SimulateKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// One key press per character of text, as a keyboard types it.
void SimulateTyping(QWidget& widget, QString const& text);
// Clicked into, everything selected and typed over; an empty text erases it.
void SimulateTypingOver(QWidget& field, QString const& text);

}
