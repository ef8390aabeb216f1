#pragma once

#include "platform/WindowSystem.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Keyboard.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// Other programs' windows on X11: top-level clients found through EWMH, changed through
// the window manager's client messages, keys and clicks through XTest. Without a server
// it finds nothing and does nothing.
class X11WindowSystem final : public WindowSystem {
public:
    X11WindowSystem();
    ~X11WindowSystem() override;

    bool Available() override { return static_cast<bool>(m_connection); }
    std::vector<WindowSummary> TopLevelWindows() override;
    bool Exists(WindowHandle window) override;
    std::string Title(WindowHandle window) override;
    std::string ClassName(WindowHandle window) override;
    WindowHandle ActiveWindow() override;
    bool HoldsFocus(WindowHandle window) override;
    WindowHandle WindowAt(int x, int y) override;
    WindowHandle WindowOfProcess(std::int64_t process) override;
    std::optional<WindowFrame> Frame(WindowHandle window) override;
    WindowShowState ShowState(WindowHandle window) override;
    bool Change(WindowHandle window, WindowChange change) override;
    bool MoveFrame(WindowHandle window, WindowFrame const& frame) override;
    bool RequestClose(WindowHandle window) override;
    bool SetTitle(WindowHandle window, std::string const& title) override;
    void PressKey(int virtualKey, bool down) override;
    std::size_t PrepareCharacters(std::u32string_view coming) override;
    CharacterTyping TypeCharacter(char32_t character, bool addModifiers) override;
    void EndTyping() override;
    void MoveMouse(int x, int y) override;
    void PressMouseButton(bool right, bool down) override;
    void Settle() override;

private:
    enum AtomName : int;
    Atom AtomOf(AtomName name) const { return m_atoms[static_cast<std::size_t>(name)]; }
    std::vector<::Window> ClientWindows();
    ::Window ClientBelow(::Window window);
    // The window's children, bottom first, and its parent; nothing for a window that went.
    std::optional<std::vector<::Window>> Children(::Window window, ::Window* parent = nullptr);
    std::vector<unsigned long> Cardinals(::Window window, Atom property, Atom type);
    std::optional<std::string> TextProperty(::Window window, Atom property);
    std::pair<std::string, std::string> ClassHint(::Window window);
    bool HasState(::Window window, Atom state);
    bool Managed();
    bool Mapped(::Window window);
    void SendToRoot(::Window window, Atom message, std::array<long, 5> const& data);
    void SetStates(::Window window, long action, Atom first, Atom second);
    void Show(::Window window);
    ::Window TopLevelOf(::Window window);

    X11Connection m_connection;
    std::vector<Atom> m_atoms;
    std::unique_ptr<X11Keyboard> m_keyboard;
};

}
