#pragma once

#include "interp/TableWords.h"

namespace velmora {

class Runtime;
struct CommandEntry;

// EXITWIN: asks the system to power off or restart; the script goes on meanwhile.
void ExitSystemCommand(Runtime& runtime, CommandEntry const& command);
// The words EXITWIN takes, for tools that read scripts.
TableWords ExitSystemWords();

}
