#pragma once

#include "interp/SubCommandGroup.h"

#include <string_view>
#include <vector>

namespace velmora {

class Runtime;
struct CommandEntry;

// A handler starts with ScanPos on the blank after the command word.
using CommandHandler = void (*)(Runtime& runtime, CommandEntry const& command);

// A command that reads however many arguments its line holds, or its sub-command wants.
inline constexpr int AnyArguments = -1;

struct CommandEntry {
    std::string_view name;
    CommandHandler handler { nullptr };
    int argument { 0 };    // a handler shared by several words tells them apart by this
    int argumentsRead { AnyArguments };  // where fixed: the rest of the line is never read
    int position { 0 };    // where the word starts in its keyword table (worked out, not written)
};

// The command an upper-cased command word selects, or nothing when it is not recognised.
CommandEntry const* FindCommand(std::string_view commandWord);

// Every command word of the language, for tools that read scripts without running them.
std::vector<CommandEntry const*> AllCommands();

// Every command that chooses what it does by a word of its own table, with those words.
std::vector<SubCommandGroup> AllSubCommands();

}
