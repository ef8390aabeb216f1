#pragma once

#include <string>
#include <vector>

namespace velmora {

class FileSystem;
class Runtime;
struct RunRequest;

struct LoadedScript {
    std::vector<std::string> lines;
    // Why the script could not be read, for standard error; empty when it loaded.
    std::string failure;
};

// The lines a run starts with: the about line, the script, or one warning line that takes
// the script's place. After a script loads, the application gets its icon.
LoadedScript LoadScript(Runtime& runtime, RunRequest const& request);

// A script's lines as a run would load them (from a packed program's payload, or the plain
// text), for reading without running it. Nothing else of the run is touched.
LoadedScript ReadScriptForChecking(FileSystem& fileSystem, std::string const& path);

// The icon file beside a program or script: its name without the extension, then .png,
// .svg or .ico; empty when there is none.
std::string IconFileBeside(FileSystem& fileSystem, std::string const& path);

}
