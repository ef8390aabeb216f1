#pragma once

#include "platform/DialogWindow.h"
#include "platform/WindowSystem.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class Runtime;

// A window a script named: another program's window, or one of the script's own dialog
// controls (whose text and kind the dialog answers).
struct WindowTarget {
    WindowHandle handle { 0 };
    std::optional<ControlId> control;
    explicit operator bool() const { return handle != 0; }
};

// Names and handles as scripts write them.
inline constexpr char ClassReferenceMark = '#';
inline constexpr char HandleReferenceMark = '%';
inline constexpr char ControlReferenceMark = '~';
// Class names and texts are read into 127 bytes with their closing NUL.
inline constexpr std::size_t LongestWindowName = 126;

// "#CLASS", "%HANDLE", "~CONTROL" or a whole title; nothing for an empty reference and
// for a window that does not exist now.
WindowTarget FindWindowByRef(Runtime& runtime, std::string_view reference);

// The handle form: "%" and the handle in decimal.
std::string HandleForm(WindowHandle handle);
// A control's text, or a window's title.
std::string WindowText(Runtime& runtime, WindowTarget const& target);
std::string WindowClass(Runtime& runtime, WindowTarget const& target);
void SetWindowText(Runtime& runtime, WindowTarget const& target, std::string const& text);

// The window-information letters C, I and N, one field each; any other letter repeats
// the field before it. Empty when there is no window.
std::string WindowInformation(Runtime& runtime, std::string_view letters, WindowTarget const& target);

// Activates the window (restoring it when minimised) and waits a moment, handling the
// runtime's events, until it holds the keyboard focus; a dialog control takes the focus
// in its window. False when there is no such window.
bool ActivateWindow(Runtime& runtime, WindowTarget const& target);

// Returns once keys and clicks sent so far have reached their windows, the runtime's own
// dialog included: a line after WINDOW SEND reads what was typed.
void SettleInput(Runtime& runtime);

}
