#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmora {

class Console;
class FileSystem;

// Checks each script without running it and writes one "FILE:LINE: error: ..." or
// "FILE:LINE: note: ..." line per finding. The exit code: 0 no error (notes alone do not
// fail a build; with strict they do), 1 an error found, 2 a script that cannot be read
// (the others are still checked).
int CheckScripts(FileSystem& fileSystem, Console& console, std::ostream& output, std::vector<std::string> const& paths, bool strict);

}
