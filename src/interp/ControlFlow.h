#pragma once

#include <string_view>

namespace velmora {

class Runtime;
struct CommandEntry;

// Sets CurrentLine to the first line ":" + name; ErrorCode 12 when there is none.
void JumpToLabel(Runtime& runtime, std::string_view name);

void GotoCommand(Runtime& runtime, CommandEntry const& command);
void GosubCommand(Runtime& runtime, CommandEntry const& command);
void ExitCommand(Runtime& runtime, CommandEntry const& command);
void StopCommand(Runtime& runtime, CommandEntry const& command);
void IfCommand(Runtime& runtime, CommandEntry const& command);
void ElseCommand(Runtime& runtime, CommandEntry const& command);
void RepeatCommand(Runtime& runtime, CommandEntry const& command);
void UntilCommand(Runtime& runtime, CommandEntry const& command);

}
