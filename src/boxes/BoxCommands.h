#pragma once

namespace velmora {

class Runtime;
struct CommandEntry;

// INFO and WARN: a message box with the application's title and one OK button.
void InfoCommand(Runtime& runtime, CommandEntry const& command);
void WarnCommand(Runtime& runtime, CommandEntry const& command);

}
