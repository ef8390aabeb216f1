#pragma once

#include "interp/TableWords.h"
#include "platform/RegistryStore.h"

#include <optional>
#include <string_view>

namespace velmora {

class Runtime;
struct CommandEntry;
struct FunctionEntry;

// Where the root word "DEFAULT" puts a script's keys, below HKEY_CURRENT_USER.
inline constexpr std::string_view UserScriptsKey = "Software\\Tarnwick\\Velmora\\2.0\\UserScripts\\";

// ROOT, CURUSER, USERS, LOCAL and STATS by the keyword rule (so C is CURUSER); nothing
// for any other word. "DEFAULT" is not a root word here: callers handle it first.
std::optional<RegistryRoot> RegistryRootFromWord(std::string_view word);

// REGISTRY WRITE|DELETE, root, sub-key, ...
void RegistryCommand(Runtime& runtime, CommandEntry const& command);
// The sub-command words, for tools that read scripts.
TableWords RegistrySubCommandWords();
// @REGREAD(root, sub-key, value name, default)
void RegistryReadFunction(Runtime& runtime, FunctionEntry const& function);

}
