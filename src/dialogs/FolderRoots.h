#pragma once

#include <string>
#include <string_view>

namespace velmora {

class Runtime;

// The root words of a folder chooser.
inline constexpr std::string_view FolderRootWords = "DRIVESDESKTOPSTARTMENUNETWORK";

// The folder a folder chooser starts in, by the position of its root word in
// FolderRootWords: DESKTOP the desktop folder, STARTMENU the user's applications-menu
// folder, NETWORK the mounts of network shares; DRIVES and anything else the root.
std::string FolderRoot(Runtime& runtime, int rootPosition);

}
