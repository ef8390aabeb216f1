#pragma once

#include "interp/TableWords.h"

namespace velmora {

class Runtime;
struct CommandEntry;
struct FunctionEntry;

// DDE LINK|POKE|EXECUTE|TERMINATE: one conversation with another program, carried by the
// dialog window. The answer goes to the success flag.
void DdeCommand(Runtime& runtime, CommandEntry const& command);
// The sub-command words, for tools that read scripts.
TableWords DdeSubCommandWords();

// @DDEITEM(item): the item's value as the server of the open conversation answers it.
void DdeItemFunction(Runtime& runtime, FunctionEntry const& function);

}
