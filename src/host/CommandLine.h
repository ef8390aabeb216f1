#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct CommandLineOptions {
    std::optional<std::string> transcriptPath;
    std::optional<std::string> robotPath;
    bool headless { false };
    bool help { false };
    bool version { false };
    std::string scriptPath;
    std::vector<std::string> parameters;
    std::string error;  // not empty: the command line is unusable
};

// Options come only before the script; everything after it belongs to the script.
CommandLineOptions ParseCommandLine(std::vector<std::string> const& arguments);

std::string UsageText();

}
