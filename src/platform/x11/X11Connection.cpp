#include "platform/x11/X11Connection.h"

namespace velmora {

namespace {

// A window that went between two requests is an ordinary event here, not a fault.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

}

X11Connection::X11Connection()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    m_root = DefaultRootWindow(m_display);
    m_previousHandler = XSetErrorHandler(IgnoreError);
}

X11Connection::~X11Connection()
{
    if (!m_display)
        return;
    XCloseDisplay(m_display);
    XSetErrorHandler(m_previousHandler);
}

}
