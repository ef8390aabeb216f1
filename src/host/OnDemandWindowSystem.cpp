#include "host/OnDemandWindowSystem.h"

namespace velmora {

OnDemandWindowSystem::OnDemandWindowSystem(WindowSystem& fallback, LazyPort<WindowSystem>::Factory factory)
    : m_port(fallback, std::move(factory))
{
}

bool OnDemandWindowSystem::Available() { return m_port.Get().Available(); }
std::vector<WindowSummary> OnDemandWindowSystem::TopLevelWindows() { return m_port.Get().TopLevelWindows(); }
bool OnDemandWindowSystem::Exists(WindowHandle window) { return m_port.Get().Exists(window); }
std::string OnDemandWindowSystem::Title(WindowHandle window) { return m_port.Get().Title(window); }
std::string OnDemandWindowSystem::ClassName(WindowHandle window) { return m_port.Get().ClassName(window); }
WindowHandle OnDemandWindowSystem::ActiveWindow() { return m_port.Get().ActiveWindow(); }
bool OnDemandWindowSystem::HoldsFocus(WindowHandle window) { return m_port.Get().HoldsFocus(window); }
WindowHandle OnDemandWindowSystem::WindowAt(int x, int y) { return m_port.Get().WindowAt(x, y); }
WindowHandle OnDemandWindowSystem::WindowOfProcess(std::int64_t process) { return m_port.Get().WindowOfProcess(process); }
std::optional<WindowFrame> OnDemandWindowSystem::Frame(WindowHandle window) { return m_port.Get().Frame(window); }
WindowShowState OnDemandWindowSystem::ShowState(WindowHandle window) { return m_port.Get().ShowState(window); }
bool OnDemandWindowSystem::Change(WindowHandle window, WindowChange change) { return m_port.Get().Change(window, change); }
bool OnDemandWindowSystem::MoveFrame(WindowHandle window, WindowFrame const& frame) { return m_port.Get().MoveFrame(window, frame); }
bool OnDemandWindowSystem::RequestClose(WindowHandle window) { return m_port.Get().RequestClose(window); }
bool OnDemandWindowSystem::SetTitle(WindowHandle window, std::string const& title) { return m_port.Get().SetTitle(window, title); }
void OnDemandWindowSystem::PressKey(int virtualKey, bool down) { m_port.Get().PressKey(virtualKey, down); }
std::size_t OnDemandWindowSystem::PrepareCharacters(std::u32string_view coming) { return m_port.Get().PrepareCharacters(coming); }
CharacterTyping OnDemandWindowSystem::TypeCharacter(char32_t character, bool addModifiers) { return m_port.Get().TypeCharacter(character, addModifiers); }
void OnDemandWindowSystem::EndTyping() { m_port.Get().EndTyping(); }
void OnDemandWindowSystem::MoveMouse(int x, int y) { m_port.Get().MoveMouse(x, y); }
void OnDemandWindowSystem::PressMouseButton(bool right, bool down) { m_port.Get().PressMouseButton(right, down); }
void OnDemandWindowSystem::Settle() { m_port.Get().Settle(); }

}
