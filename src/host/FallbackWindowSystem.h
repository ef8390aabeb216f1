#pragma once

#include "platform/WindowSystem.h"

namespace velmora {

// The window system's stand-in without an X display (ssh, cron, containers, a pure
// Wayland session): there are no windows to find, so every lookup finds nothing and
// every action does nothing. Scripts see a window that does not exist, never an error.
class FallbackWindowSystem final : public WindowSystem {
public:
    bool Available() override { return false; }
    std::vector<WindowSummary> TopLevelWindows() override { return {}; }
    bool Exists(WindowHandle) override { return false; }
    std::string Title(WindowHandle) override { return {}; }
    std::string ClassName(WindowHandle) override { return {}; }
    WindowHandle ActiveWindow() override { return 0; }
    bool HoldsFocus(WindowHandle) override { return false; }
    WindowHandle WindowAt(int, int) override { return 0; }
    WindowHandle WindowOfProcess(std::int64_t) override { return 0; }
    std::optional<WindowFrame> Frame(WindowHandle) override { return std::nullopt; }
    WindowShowState ShowState(WindowHandle) override { return WindowShowState::Normal; }
    bool Change(WindowHandle, WindowChange) override { return false; }
    bool MoveFrame(WindowHandle, WindowFrame const&) override { return false; }
    bool RequestClose(WindowHandle) override { return false; }
    bool SetTitle(WindowHandle, std::string const&) override { return false; }
    void PressKey(int, bool) override { }
    std::size_t PrepareCharacters(std::u32string_view) override { return 0; }
    CharacterTyping TypeCharacter(char32_t, bool) override { return CharacterTyping::Missed; }
    void EndTyping() override { }
    void MoveMouse(int, int) override { }
    void PressMouseButton(bool, bool) override { }
    void Settle() override { }
};

}
