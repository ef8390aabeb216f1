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
};

// Writes the program; returns what went wrong, empty on success. Nothing is left behind
// on failure, and an existing output is replaced only by a complete program.
std::string Pack(PackRequest const& request);

// The packing date: SOURCE_DATE_EPOCH when set (reproducible builds), else now; in UTC.
std::string PackingDate();

// velmora-pack SCRIPT -o PROGRAM [--runtime PATH]; ownPath locates the default runtime.
int Run(std::vector<std::string> const& arguments, std::string const& ownPath, std::ostream& output, std::ostream& errors);

}
