#pragma once

#include <X11/Xlib.h>

#include <memory>

namespace velmora {

// The module's own connection to the X server. Windows of other programs come and go at
// any moment: a request about a window that has just gone fails with an X error, which is
// caught here instead of ending the process as Xlib would.
class X11Connection {
public:
    // No connection when DISPLAY names no reachable server.
    X11Connection();
    ~X11Connection();
    X11Connection(X11Connection const&) = delete;
    X11Connection& operator=(X11Connection const&) = delete;

    Display* display() const { return m_display; }
    ::Window root() const { return m_root; }
    explicit operator bool() const { return m_display != nullptr; }

private:
    Display* m_display { nullptr };
    ::Window m_root { 0 };
    XErrorHandler m_previousHandler { nullptr };
};

}
