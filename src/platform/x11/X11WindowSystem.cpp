#include "platform/x11/X11WindowSystem.h"

#include "platform/TextEncoding.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <array>
#include <climits>

namespace velmora {

enum X11WindowSystem::AtomName : int {
    NetClientListStacking,
    NetClientList,
    NetActiveWindow,
    NetWmName,
    NetWmPid,
    NetFrameExtents,
    NetWmState,
    NetWmStateHidden,
    NetWmStateMaximizedVert,
    NetWmStateMaximizedHorz,
    NetWmStateAbove,
    NetCloseWindow,
    NetMoveResizeWindow,
    NetSupportingWmCheck,
    WmState,
    WmProtocols,
    WmDeleteWindow,
    Utf8String,
    CompoundText,
    AtomCount,
};

namespace {

constexpr std::array<char const*, 19> AtomNames {
    "_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW", "_NET_WM_NAME", "_NET_WM_PID",
    "_NET_FRAME_EXTENTS", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_ABOVE", "_NET_CLOSE_WINDOW", "_NET_MOVERESIZE_WINDOW",
    "_NET_SUPPORTING_WM_CHECK", "WM_STATE", "WM_PROTOCOLS", "WM_DELETE_WINDOW", "UTF8_STRING",
    "COMPOUND_TEXT",
};

// _NET_WM_STATE's actions.
constexpr long StateRemove = 0;
constexpr long StateAdd = 1;
// Client messages from a tool acting for the user, which window managers obey.
constexpr long SourcePager = 2;
// _NET_MOVERESIZE_WINDOW: x, y, width and height given, from a pager; the place is the
// frame's outer top-left corner (north-west gravity), the size the window's own.
constexpr long MoveResizeAll = (1L << 8) | (1L << 9) | (1L << 10) | (1L << 11) | (SourcePager << 12) | NorthWestGravity;
// Longest property read, in 32-bit units: titles and lists far beyond any real one.
constexpr long LongestProperty = 1 << 20;

::Window ToWindow(WindowHandle handle)
{
    return static_cast<::Window>(handle);
}

struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};

struct PropertyValue {
    Atom type { None };
    int format { 0 };
    unsigned long count { 0 };
    std::unique_ptr<unsigned char, XFreeDeleter> data;
};

// One read of a window property, at most `length` 32-bit units; nothing when the request fails.
std::optional<PropertyValue> ReadProperty(Display* display, ::Window window, Atom property, Atom type, long length)
{
    PropertyValue value;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, length, False, type, &value.type, &value.format, &value.count, &remaining, &data) != Success)
        return std::nullopt;
    value.data.reset(data);
    return value;
}

// Text in the ISO 2022 encoding of X (set by programs running in a locale that is not
// UTF-8) as UTF-8, its parts joined by NUL as they were stored; nothing when Xlib cannot
// convert it.
std::optional<std::string> CompoundTextToUtf8(Display* display, PropertyValue const& value)
{
    XTextProperty property { value.data.get(), value.type, value.format, value.count };
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) < Success || !list)
        return std::nullopt;
    std::string text;
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            text += '\0';
        text += list[index];
    }
    XFreeStringList(list);
    return text;
}

}

X11WindowSystem::X11WindowSystem()
{
    static_assert(AtomNames.size() == static_cast<std::size_t>(AtomCount));
    if (!m_connection)
        return;
    m_atoms.resize(AtomNames.size());
    XInternAtoms(m_connection.display(), const_cast<char**>(AtomNames.data()), static_cast<int>(AtomNames.size()), False, m_atoms.data());
    m_keyboard = std::make_unique<X11Keyboard>(m_connection.display());
}

X11WindowSystem::~X11WindowSystem()
{
    m_keyboard.reset();
}

std::vector<unsigned long> X11WindowSystem::Cardinals(::Window window, Atom property, Atom type)
{
    std::vector<unsigned long> values;
    std::optional<PropertyValue> value = ReadProperty(m_connection.display(), window, property, type, LongestProperty);
    if (value && value->data && value->format == 32 && value->type == type) {
        auto* items = reinterpret_cast<unsigned long*>(value->data.get());
        values.assign(items, items + value->count);
    }
    return values;
}

std::optional<std::string> X11WindowSystem::TextProperty(::Window window, Atom property)
{
    std::optional<PropertyValue> value = ReadProperty(m_connection.display(), window, property, AnyPropertyType, LongestProperty);
    if (!value)
        return std::nullopt;
    std::optional<std::string> text;
    if (value->data && value->format == 8) {
        std::string bytes(reinterpret_cast<char const*>(value->data.get()), value->count);
        // STRING is Latin-1, COMPOUND_TEXT is decoded; UTF8_STRING and anything else are
        // taken as they come.
        if (value->type == XA_STRING)
            text = Windows1252ToUtf8(bytes);
        else if (value->type == AtomOf(CompoundText))
            text = CompoundTextToUtf8(m_connection.display(), *value).value_or(bytes);
        else
            text = bytes;
    }
    return text;
}

std::pair<std::string, std::string> X11WindowSystem::ClassHint(::Window window)
{
    XClassHint hint {};
    if (!XGetClassHint(m_connection.display(), window, &hint))
        return {};
    std::pair<std::string, std::string> names { hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : "" };
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return names;
}

std::optional<std::vector<::Window>> X11WindowSystem::Children(::Window window, ::Window* parent)
{
    ::Window root = 0;
    ::Window parentWindow = 0;
    ::Window* children = nullptr;
    unsigned int childCount = 0;
    if (!XQueryTree(m_connection.display(), window, &root, &parentWindow, &children, &childCount))
        return std::nullopt;
    std::vector<::Window> list(children, children + childCount);
    if (children)
        XFree(children);
    if (parent)
        *parent = parentWindow == root ? 0 : parentWindow;
    return list;
}

// The window carrying WM_STATE at or below a child of the root (a frame of a window
// manager that keeps no client list), 0 when there is none.
::Window X11WindowSystem::ClientBelow(::Window window)
{
    std::vector<::Window> pending { window };
    while (!pending.empty()) {
        ::Window current = pending.front();
        pending.erase(pending.begin());
        std::optional<PropertyValue> state = ReadProperty(m_connection.display(), current, AtomOf(WmState), AnyPropertyType, 0);
        if (state && state->type != None)
            return current;
        if (auto children = Children(current))
            pending.insert(pending.end(), children->begin(), children->end());
    }
    return 0;
}

std::vector<::Window> X11WindowSystem::ClientWindows()
{
    std::vector<::Window> windows;
    if (!m_connection)
        return windows;
    ::Window root = m_connection.root();
    std::vector<unsigned long> stacking = Cardinals(root, AtomOf(NetClientListStacking), XA_WINDOW);
    if (stacking.empty())
        stacking = Cardinals(root, AtomOf(NetClientList), XA_WINDOW);
    if (!stacking.empty()) {
        windows.assign(stacking.rbegin(), stacking.rend());
        return windows;
    }
    // No EWMH window manager: the root's children, top first, and the clients below them.
    std::vector<::Window> children = Children(root).value_or(std::vector<::Window>());
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (::Window client = ClientBelow(*child))
            windows.push_back(client);
    }
    return windows;
}

std::vector<WindowSummary> X11WindowSystem::TopLevelWindows()
{
    std::vector<WindowSummary> summaries;
    for (::Window window : ClientWindows()) {
        auto [instance, className] = ClassHint(window);
        summaries.push_back({ window, Title(window), std::move(className), std::move(instance) });
    }
    return summaries;
}

bool X11WindowSystem::Exists(WindowHandle window)
{
    if (!m_connection || window == 0 || window > ULONG_MAX)
        return false;
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_connection.display(), ToWindow(window), &attributes) != 0;
}

std::string X11WindowSystem::Title(WindowHandle window)
{
    if (!m_connection)
        return {};
    if (auto title = TextProperty(ToWindow(window), AtomOf(NetWmName)))
        return *title;
    return TextProperty(ToWindow(window), XA_WM_NAME).value_or(std::string());
}

std::string X11WindowSystem::ClassName(WindowHandle window)
{
    if (!m_connection)
        return {};
    return ClassHint(ToWindow(window)).second;
}

WindowHandle X11WindowSystem::ActiveWindow()
{
    if (!m_connection)
        return 0;
    std::vector<unsigned long> active = Cardinals(m_connection.root(), AtomOf(NetActiveWindow), XA_WINDOW);
    if (!active.empty())
        return active.front();
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_connection.display(), &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

bool X11WindowSystem::HoldsFocus(WindowHandle window)
{
    WindowHandle active = ActiveWindow();
    return active != 0 && (active == window || TopLevelOf(ToWindow(window)) == active);
}

WindowHandle X11WindowSystem::WindowAt(int x, int y)
{
    if (!m_connection)
        return 0;
    ::Window root = m_connection.root();
    ::Window current = root;
    ::Window found = 0;
    for (;;) {
        int innerX = 0;
        int innerY = 0;
        ::Window child = 0;
        // Only mapped children count, the topmost one holding the point.
        if (!XTranslateCoordinates(m_connection.display(), root, current, x, y, &innerX, &innerY, &child) || child == 0)
            return found;
        found = child;
        current = child;
    }
}

WindowHandle X11WindowSystem::WindowOfProcess(std::int64_t process)
{
    // Bottom first: the window that came first is the lowest that has not been raised.
    std::vector<::Window> windows = ClientWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        std::vector<unsigned long> owner = Cardinals(*window, AtomOf(NetWmPid), XA_CARDINAL);
        if (!owner.empty() && static_cast<std::int64_t>(owner.front()) == process)
            return *window;
    }
    return 0;
}

std::optional<WindowFrame> X11WindowSystem::Frame(WindowHandle handle)
{
    if (!m_connection)
        return std::nullopt;
    ::Window window = ToWindow(handle);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_connection.display(), window, &attributes))
        return std::nullopt;
    int left = 0;
    int top = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(m_connection.display(), window, m_connection.root(), 0, 0, &left, &top, &child))
        return std::nullopt;
    std::vector<unsigned long> extents = Cardinals(window, AtomOf(NetFrameExtents), XA_CARDINAL);
    extents.resize(4, 0);  // left, right, top, bottom
    auto extent = [&](std::size_t index) { return static_cast<int>(extents[index]); };
    // The window's own border belongs to the frame too.
    int border = attributes.border_width;
    return WindowFrame {
        left - border - extent(0),
        top - border - extent(2),
        attributes.width + 2 * border + extent(0) + extent(1),
        attributes.height + 2 * border + extent(2) + extent(3),
    };
}

bool X11WindowSystem::HasState(::Window window, Atom state)
{
    std::vector<unsigned long> states = Cardinals(window, AtomOf(NetWmState), XA_ATOM);
    return std::find(states.begin(), states.end(), state) != states.end();
}

bool X11WindowSystem::Mapped(::Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_connection.display(), window, &attributes) && attributes.map_state != IsUnmapped;
}

WindowShowState X11WindowSystem::ShowState(WindowHandle handle)
{
    if (!m_connection)
        return WindowShowState::Normal;
    ::Window window = ToWindow(handle);
    if (!Mapped(window) || HasState(window, AtomOf(NetWmStateHidden)))
        return WindowShowState::Minimised;
    if (HasState(window, AtomOf(NetWmStateMaximizedVert)) && HasState(window, AtomOf(NetWmStateMaximizedHorz)))
        return WindowShowState::Maximised;
    return WindowShowState::Normal;
}

bool X11WindowSystem::Managed()
{
    return !Cardinals(m_connection.root(), AtomOf(NetSupportingWmCheck), XA_WINDOW).empty();
}

void X11WindowSystem::SendToRoot(::Window window, Atom message, std::array<long, 5> const& data)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    for (std::size_t index = 0; index < data.size(); ++index)
        event.xclient.data.l[index] = data[index];
    XSendEvent(m_connection.display(), m_connection.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void X11WindowSystem::SetStates(::Window window, long action, Atom first, Atom second)
{
    SendToRoot(window, AtomOf(NetWmState), { action, static_cast<long>(first), static_cast<long>(second), SourcePager, 0 });
}

// The top-level window that holds a window (itself when it is one).
::Window X11WindowSystem::TopLevelOf(::Window window)
{
    std::vector<::Window> clients = ClientWindows();
    ::Window current = window;
    for (;;) {
        if (std::find(clients.begin(), clients.end(), current) != clients.end())
            return current;
        ::Window parent = 0;
        if (!Children(current, &parent))
            return window;
        if (parent == 0)
            return current;
        current = parent;
    }
}

// Brings back a hidden or minimised window and hands it the focus.
void X11WindowSystem::Show(::Window window)
{
    if (!Mapped(window))
        XMapRaised(m_connection.display(), window);
    if (Managed())
        SendToRoot(window, AtomOf(NetActiveWindow), { SourcePager, CurrentTime, 0, 0, 0 });
    else {
        XRaiseWindow(m_connection.display(), window);
        XSetInputFocus(m_connection.display(), window, RevertToParent, CurrentTime);
    }
}

bool X11WindowSystem::Change(WindowHandle handle, WindowChange change)
{
    if (!Exists(handle))
        return false;
    Display* display = m_connection.display();
    ::Window window = TopLevelOf(ToWindow(handle));
    switch (change) {
    case WindowChange::Activate:
        Show(window);
        break;
    case WindowChange::Maximise:
        Show(window);
        SetStates(window, StateAdd, AtomOf(NetWmStateMaximizedVert), AtomOf(NetWmStateMaximizedHorz));
        break;
    case WindowChange::Minimise:
        if (!Mapped(window))
            XMapWindow(display, window);
        XIconifyWindow(display, window, DefaultScreen(display));
        break;
    case WindowChange::Restore:
        Show(window);
        SetStates(window, StateRemove, AtomOf(NetWmStateMaximizedVert), AtomOf(NetWmStateMaximizedHorz));
        break;
    case WindowChange::Hide:
        XWithdrawWindow(display, window, DefaultScreen(display));
        break;
    case WindowChange::KeepOnTop:
        SetStates(window, StateAdd, AtomOf(NetWmStateAbove), 0);
        break;
    }
    XSync(display, False);
    return true;
}

bool X11WindowSystem::MoveFrame(WindowHandle handle, WindowFrame const& frame)
{
    if (!Exists(handle))
        return false;
    ::Window window = ToWindow(handle);
    std::vector<unsigned long> extents = Cardinals(window, AtomOf(NetFrameExtents), XA_CARDINAL);
    extents.resize(4, 0);
    XWindowAttributes attributes;
    int border = XGetWindowAttributes(m_connection.display(), window, &attributes) ? attributes.border_width : 0;
    int width = std::max(1, frame.width - static_cast<int>(extents[0] + extents[1]) - 2 * border);
    int height = std::max(1, frame.height - static_cast<int>(extents[2] + extents[3]) - 2 * border);
    if (Managed() && TopLevelOf(window) == window) {
        SendToRoot(window, AtomOf(NetMoveResizeWindow), { MoveResizeAll, frame.left, frame.top, width, height });
    } else {
        int left = frame.left + static_cast<int>(extents[0]);
        int top = frame.top + static_cast<int>(extents[2]);
        // A window inside another is placed in its parent's coordinates.
        ::Window parent = 0;
        Children(window, &parent);
        ::Window child = 0;
        if (parent != 0)
            XTranslateCoordinates(m_connection.display(), m_connection.root(), parent, left, top, &left, &top, &child);
        XMoveResizeWindow(m_connection.display(), window, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
    XSync(m_connection.display(), False);
    return true;
}

bool X11WindowSystem::RequestClose(WindowHandle handle)
{
    if (!Exists(handle))
        return false;
    ::Window window = TopLevelOf(ToWindow(handle));
    if (Managed()) {
        SendToRoot(window, AtomOf(NetCloseWindow), { CurrentTime, SourcePager, 0, 0, 0 });
    } else {
        Atom* protocols = nullptr;
        int count = 0;
        bool deletable = false;
        if (XGetWMProtocols(m_connection.display(), window, &protocols, &count)) {
            deletable = std::find(protocols, protocols + count, AtomOf(WmDeleteWindow)) != protocols + count;
            XFree(protocols);
        }
        if (!deletable)
            return true;
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = AtomOf(WmProtocols);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(AtomOf(WmDeleteWindow));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_connection.display(), window, False, NoEventMask, &event);
    }
    XSync(m_connection.display(), False);
    return true;
}

bool X11WindowSystem::SetTitle(WindowHandle handle, std::string const& title)
{
    if (!Exists(handle))
        return false;
    Display* display = m_connection.display();
    ::Window window = ToWindow(handle);
    auto const* bytes = reinterpret_cast<unsigned char const*>(title.data());
    auto length = static_cast<int>(title.size());
    XChangeProperty(display, window, AtomOf(NetWmName), AtomOf(Utf8String), 8, PropModeReplace, bytes, length);
    XChangeProperty(display, window, XA_WM_NAME, AtomOf(Utf8String), 8, PropModeReplace, bytes, length);
    XSync(display, False);
    return true;
}

void X11WindowSystem::PressKey(int virtualKey, bool down)
{
    if (m_keyboard)
        m_keyboard->PressVirtualKey(virtualKey, down);
}

std::size_t X11WindowSystem::PrepareCharacters(std::u32string_view coming)
{
    return m_keyboard ? m_keyboard->Prepare(coming) : 0;
}

CharacterTyping X11WindowSystem::TypeCharacter(char32_t character, bool addModifiers)
{
    return m_keyboard ? m_keyboard->TypeCharacter(character, addModifiers) : CharacterTyping::Missed;
}

void X11WindowSystem::EndTyping()
{
    if (m_keyboard)
        m_keyboard->Restore();
}

void X11WindowSystem::MoveMouse(int x, int y)
{
    if (!m_connection)
        return;
    Display* display = m_connection.display();
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XFlush(display);
}

void X11WindowSystem::Settle()
{
    if (m_connection)
        XSync(m_connection.display(), False);
}

void X11WindowSystem::PressMouseButton(bool right, bool down)
{
    if (!m_connection)
        return;
    XTestFakeButtonEvent(m_connection.display(), right ? Button3 : Button1, down ? True : False, CurrentTime);
    XFlush(m_connection.display());
}

}
