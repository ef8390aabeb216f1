#pragma once

#include "interp/TableWords.h"

namespace velmora {

class Runtime;
struct CommandEntry;

void TitleCommand(Runtime& runtime, CommandEntry const& command);
void BeepCommand(Runtime& runtime, CommandEntry const& command);
// REM, BREAK and END: the rest of the line is not read, so nothing in it is expanded.
void NoActionCommand(Runtime& runtime, CommandEntry const& command);
void OptionCommand(Runtime& runtime, CommandEntry const& command);
// The option words, for tools that read scripts.
TableWords OptionSubCommandWords();
void WaitCommand(Runtime& runtime, CommandEntry const& command);

}
