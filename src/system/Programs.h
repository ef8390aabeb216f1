#pragma once

namespace velmora {

class Runtime;
struct CommandEntry;

// RUN, RUNH, RUNM and RUNZ (the row's argument is the show mode) and SHELL.
void RunCommand(Runtime& runtime, CommandEntry const& command);
void ShellCommand(Runtime& runtime, CommandEntry const& command);

}
