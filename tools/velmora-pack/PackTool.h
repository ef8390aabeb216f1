#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora::packtool {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitRefused = 1;
inline constexpr int ExitUsage = 2;

struct PackRequest {
    std::string scriptPath;
    std::string outputPath;
    std::string runtimePath;
    std::string packingDate;  // "YYYY-MM-DDTHH:MM:SSZ"
    bool bundle { false };  // also put every module the runtime may load beside the program
};

// Writes the program; returns what went wrong, empty on success. Nothing is left behind
// on failure, and an existing output is replaced only by a complete program.
std::string Pack(PackRequest const& request);

// The packing date: SOURCE_DATE_EPOCH when set (reproducible builds), else now; in UTC.
std::string PackingDate();

// The warning to give when the runtime knows --check and the script fails it; empty when
// it passes or the runtime has no such check.
std::string CheckWarning(PackRequest const& request);

// A module to bundle: the one the runtime to copy would load (beside it, in its
// ../lib/velmora, in the install folder); empty when there is none.
std::string ModuleSource(PackRequest const& request, char const* moduleFileName);

// Copies every module this build makes beside the program (--bundle); returns what went wrong.
std::string BundleModules(PackRequest const& request, std::ostream& output);

// velmora-pack SCRIPT -o PROGRAM [--runtime PATH] [--bundle]; ownPath locates the default runtime.
int Run(std::vector<std::string> const& arguments, std::string const& ownPath, std::ostream& output, std::ostream& errors);

}
