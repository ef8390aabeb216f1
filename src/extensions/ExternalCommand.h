#pragma once

#include <string>
#include <vector>

namespace velmora {

class Runtime;
struct CommandEntry;

// At most this many libraries are loaded in one run.
inline constexpr int MaximumExtensions = 4;
// A library's word keeps this many characters.
inline constexpr std::size_t LongestExtensionName = 11;

// Where EXTERNAL looks for a library file, in order. A name with "/" is used as given;
// a bare name is tried in the current folder, then in the script's folder (which ends in
// "/"; empty: none), then by the system's library search. A name ending in ".dll" (any
// case) is tried with ".so" in its place right after it, at each place.
std::vector<std::string> ExtensionFileCandidates(std::string const& name, std::string const& scriptDirectory);

// EXTERNAL library file, parameter
void ExternalCommand(Runtime& runtime, CommandEntry const& command);

}
