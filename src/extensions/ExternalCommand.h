#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

class Runtime;
struct CommandEntry;

// At most this many libraries are loaded in one run.
inline constexpr int MaximumExtensions = 4;
// A library's word keeps this many characters.
inline constexpr std::size_t LongestExtensionName = 11;
// The largest argument block granted. A block holds the arguments of one line and every
// call of every library gets one of the largest size granted, so a library announcing
// gigabytes would make each call allocate them; 16 MiB is far more than a line's
// arguments take and costs a few milliseconds a call. A library announcing more is
// loaded, takes no part in the shared size, and each of its calls fails.
inline constexpr std::int32_t LargestArgumentBlock = 16 * 1024 * 1024;

// Where EXTERNAL looks for a library file, in order. A name with "/" is used as given
// (so "./name" names the current folder); a bare name is tried in the script's folder,
// then in the runtime's own folder (either empty: none), then by the system's library
// search, never in the current folder. A name ending in ".dll" (any case) is tried with
// ".so" in its place right after it, at each place.
std::vector<std::string> ExtensionFileCandidates(std::string const& name, std::string const& scriptDirectory, std::string const& runtimeFolder);

// EXTERNAL library file, parameter
void ExternalCommand(Runtime& runtime, CommandEntry const& command);

}
