#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A window of the desktop as the window system numbers it; 0 names none.
using WindowHandle = std::uint64_t;

// The outer frame (decorations included) in screen pixels.
struct WindowFrame {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
};

// One top-level window as a lookup or a listing needs it.
struct WindowSummary {
    WindowHandle handle { 0 };
    std::string title;
    std::string className;
    std::string instanceName;
};

// What a script can ask the window manager to do with a window.
enum class WindowChange { Activate, Maximise, Minimise, Restore, Hide, KeepOnTop };

// How typing one character went.
enum class CharacterTyping { Missed, Typed, TypedOnSpareKey };

// How a window is shown now: the numbers scripts know.
enum class WindowShowState { Normal = 1, Minimised = 2, Maximised = 3 };

// Other programs' windows and synthesised input. Without a window system every lookup
// finds nothing and every action does nothing.
class WindowSystem {
public:
    static constexpr std::string_view ModulePortName = "window-system";

    virtual ~WindowSystem() = default;

    // False when there is no window system at all: nothing will ever be found.
    virtual bool Available() = 0;

    // The top-level client windows, topmost first.
    virtual std::vector<WindowSummary> TopLevelWindows() = 0;
    // Whether the handle names a window that exists now.
    virtual bool Exists(WindowHandle window) = 0;
    virtual std::string Title(WindowHandle window) = 0;
    virtual std::string ClassName(WindowHandle window) = 0;
    // The window with the keyboard focus, 0 when none.
    virtual WindowHandle ActiveWindow() = 0;
    // Whether the window, or the top-level window holding it, is the active one.
    virtual bool HoldsFocus(WindowHandle window) = 0;
    // The innermost visible window at a screen point, 0 when none.
    virtual WindowHandle WindowAt(int x, int y) = 0;
    // The first top-level window a process shows, 0 while it shows none.
    virtual WindowHandle WindowOfProcess(std::int64_t process) = 0;

    virtual std::optional<WindowFrame> Frame(WindowHandle window) = 0;
    virtual WindowShowState ShowState(WindowHandle window) = 0;
    virtual bool Change(WindowHandle window, WindowChange change) = 0;
    // Moves and sizes the outer frame.
    virtual bool MoveFrame(WindowHandle window, WindowFrame const& frame) = 0;
    // Asks the window to close, as its close button would; does not wait.
    virtual bool RequestClose(WindowHandle window) = 0;
    virtual bool SetTitle(WindowHandle window, std::string const& title) = 0;

    // Keys by their virtual-key numbers (8 BackSpace, 13 Return, 16 Shift, 36 Home, 112 F1...).
    virtual void PressKey(int virtualKey, bool down) = 0;
    // Makes ready the characters a text is about to type, as many from the first as one
    // change of the keyboard map allows: those the layout lacks go on spare keys, lent until
    // the next call or EndTyping. The number of leading characters that can now be typed.
    virtual std::size_t PrepareCharacters(std::u32string_view coming) = 0;
    // Types one character with the key the layout (or a lent key) has for it, adding Shift
    // or AltGr when asked. A character typed on a lent key wants the key to stay lent until
    // the target has read it.
    virtual CharacterTyping TypeCharacter(char32_t character, bool addModifiers) = 0;
    // Gives back what typing borrowed (the spare keys) once a text is typed.
    virtual void EndTyping() = 0;
    virtual void MoveMouse(int x, int y) = 0;
    virtual void PressMouseButton(bool right, bool down) = 0;
    // Returns once the display has taken every key and click sent so far.
    virtual void Settle() = 0;
};

}
