#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "interp/TableWords.h"

namespace velmora {

class Runtime;
struct CommandEntry;
struct DialogControl;

void DialogCommand(Runtime& runtime, CommandEntry const& command);
// The sub-command words, for tools that read scripts.
TableWords DialogSubCommandWords();

// The operations behind DIALOG's sub-commands, also used by PARSE and @DLGTEXT.
bool SetControlValue(Runtime& runtime, std::string_view name, std::string const& value);
// An assignment to a name that is no variable: the dialog control of that name takes the
// value. Dropped while no dialog is active; false when the name is no control's.
bool AssignDialogControl(Runtime& runtime, std::string_view name, std::string_view value);
void ClearControl(Runtime& runtime, std::string_view name, bool selectionOnly);
enum class ControlCommandKind { Focus, Enable, Disable, Show, Hide };
void ControlCommand(Runtime& runtime, std::string_view name, ControlCommandKind command);
std::string ControlText(Runtime& runtime, std::string_view name);

// Shows the picture in the control, or hides the control when it cannot be shown.
bool LoadPicture(Runtime& runtime, DialogControl const& control, std::string const& file);
// An icon file, or the application's icon for an empty name.
bool LoadTrayIcon(Runtime& runtime, DialogControl const& control, std::string const& file);

std::string TrayToolTip(std::string text);
// 0 unchecked, 1 checked, 2 grayed; anything else unchecks.
int CheckState(std::int32_t value);
// Kept within the bar's 0 to 100.
int ProgressPosition(std::int32_t value);
// The first item equal to text ignoring case, or -1.
int IndexIgnoringCase(std::vector<std::string> const& items, std::string_view text);

}
