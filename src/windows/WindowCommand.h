#pragma once

#include "interp/TableWords.h"

namespace velmora {

class Runtime;
struct CommandEntry;

// WINDOW sub-command, window[, ...]: other programs' windows and the dialog's controls.
void WindowCommand(Runtime& runtime, CommandEntry const& command);
// The sub-command words, for tools that read scripts.
TableWords WindowSubCommandWords();

}
