#pragma once

#include "interp/TableWords.h"

namespace velmora {

class Runtime;
struct CommandEntry;

// LIST list,sub-command[,argument...]: the numbered lists and the dialog's list boxes.
void ListCommand(Runtime& runtime, CommandEntry const& command);
// The sub-command words, for tools that read scripts.
TableWords ListSubCommandWords();

}
