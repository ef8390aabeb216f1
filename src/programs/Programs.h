#pragma once

#include "platform/ProgramStarter.h"

#include <string_view>

namespace velmora {

class Runtime;
struct CommandEntry;

// A command line as RUN reads it: the program (its quotes removed), then its parameter
// text split into arguments; the rest of the request keeps its defaults.
ProgramRequest CommandLineRequest(std::string_view commandLine);

// RUN, RUNH, RUNM and RUNZ (the row's argument is the show mode) and SHELL.
void RunCommand(Runtime& runtime, CommandEntry const& command);
void ShellCommand(Runtime& runtime, CommandEntry const& command);

}
