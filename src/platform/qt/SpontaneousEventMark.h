#pragma once

#include <QEvent>

QT_BEGIN_NAMESPACE

// QEvent lets only the application objects and this one class say that an event came
// from the window system; widgets treat such events as a person's (focus on click,
// popups closed by a press elsewhere). The robot's input needs that mark to act alike.
class QSpontaneKeyEvent {
public:
    static void setSpontaneous(QEvent* event) { event->setSpontaneous(); }
};

QT_END_NAMESPACE
