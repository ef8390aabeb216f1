#pragma once

#include <string_view>

namespace velmora {

class Runtime;
struct WindowTarget;

// Activates the window and types the keystroke text into it, byte by byte, pausing
// OPTION SKDELAY before each byte while the runtime handles its own events. False when
// there is no such window (nothing is typed) and when a character could not be typed.
bool SendKeystrokes(Runtime& runtime, WindowTarget const& target, std::string_view text);

}
