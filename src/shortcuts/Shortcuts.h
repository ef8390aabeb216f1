#pragma once

#include <string>
#include "interp/TableWords.h"

namespace velmora {

class Runtime;
struct CommandEntry;

// LINK CREATE, target, folder, name[, icon]: writes folder/name.LNK.
void LinkCommand(Runtime& runtime, CommandEntry const& command);
// The sub-command words, for tools that read scripts.
TableWords LinkSubCommandWords();

// A shortcut's target and description joined by "|"; empty for a file that is not a
// shortcut or names no target.
std::string ReadShortcut(Runtime& runtime, std::string const& path);

// The first shortcut step of a run reports success, as every one does here: there is no
// component library to start.
void StartShortcuts(Runtime& runtime);

}
