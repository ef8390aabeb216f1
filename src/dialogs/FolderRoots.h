#pragma once

#include <string>

namespace velmora {

class Runtime;

// The folder a folder chooser starts in, by the position of its root word in
// "DRIVESDESKTOPSTARTMENUNETWORK": 7 the desktop folder, 14 the user's applications-menu
// folder, 23 the mounts of network shares; 1 and anything else the file-system root.
std::string FolderRoot(Runtime& runtime, int rootPosition);

}
