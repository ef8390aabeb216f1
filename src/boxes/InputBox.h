#pragma once

#include <string>

namespace velmora {

class Runtime;

// The one-line input box: true after OK, with value replaced by the typed text; false
// after Cancel, with value unchanged.
bool ShowInputBox(Runtime& runtime, std::string const& caption, std::string const& prompt, std::string& value, bool password);

}
