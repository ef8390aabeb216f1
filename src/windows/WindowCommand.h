#pragma once

namespace velmora {

class Runtime;
struct CommandEntry;

// WINDOW sub-command, window[, ...]: other programs' windows and the dialog's controls.
void WindowCommand(Runtime& runtime, CommandEntry const& command);

}
