#pragma once

#include <string_view>
#include "interp/TableWords.h"

namespace velmora {

class Runtime;
struct CommandEntry;

// Puts a text on the desktop's clipboard in place of everything on it. The clipboard holds
// C strings, so the text ends at its first NUL. False when there is no clipboard to set.
bool PutTextOnClipboard(Runtime& runtime, std::string_view text);

// CLIPBOARD CLEAR|SET|APPEND[, text]
void ClipboardCommand(Runtime& runtime, CommandEntry const& command);
// The sub-command words, for tools that read scripts.
TableWords ClipboardSubCommandWords();

}
