#pragma once

#include "platform/LazyPort.h"
#include "platform/WindowSystem.h"

namespace velmora {

// The window system as the core sees it: the module is loaded on the first call, so a
// script that never names a window never loads it.
class OnDemandWindowSystem final : public WindowSystem {
public:
    // An empty factory: the fallback answers every call.
    OnDemandWindowSystem(WindowSystem& fallback, LazyPort<WindowSystem>::Factory factory);

    bool Available() override;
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

    // Closes the connection before the process exits.
    void Shutdown() { m_port.Reset(); }

private:
    LazyPort<WindowSystem> m_port;
};

}
