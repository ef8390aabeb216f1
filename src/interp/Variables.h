#pragma once

#include <string>
#include <string_view>

namespace velmora {

class Runtime;
class VariableValue;
struct CommandEntry;

// The value "%x" names (x = 0, 1-9, A-Z in either case), or nothing for any other x.
std::string const* VariableForName(Runtime const& runtime, char name);
// The variable "%x" names when it can take a value (not %0), or null.
VariableValue* AssignableVariable(Runtime& runtime, char name);

void AssignTarget(Runtime& runtime, std::string_view name, std::string_view value);
void SplitFields(Runtime& runtime, std::string text, std::string_view targets, char separator);

void AssignmentLine(Runtime& runtime, std::string_view commandWord);
void ParseCommand(Runtime& runtime, CommandEntry const& command);
void ShiftCommand(Runtime& runtime, CommandEntry const& command);

}
