#pragma once

#include <string>
#include <string_view>

namespace velmora {

class Runtime;
struct CommandEntry;

// The help macro that jumps to a topic: JK("FILE","KEYWORD"), or JI("FILE","CONTEXT")
// for a topic written "=CONTEXT".
std::string HelpMacro(std::string_view file, std::string_view topic);

// The address the desktop's viewer opens for a help file: a file: URL of the absolute
// path, with the topic as its fragment for an HTML file.
std::string HelpAddress(std::string_view absolutePath, std::string_view topic);

// WINHELP: opens the help file with the desktop's viewer.
void HelpCommand(Runtime& runtime, CommandEntry const& command);

}
