#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct CommandLineOptions {
    std::optional<std::string> transcriptPath;
    std::optional<std::string> robotPath;
    bool headless { false };
    // Read the scripts (SCRIPT and every argument after it) without running them.
    bool check { false };
    // With check: notes fail the check too, not only errors.
    bool strict { false };
    // Trace every line run: to standard error, or to tracePath when it is set.
    bool trace { false };
    std::optional<std::string> tracePath;
    // Started by the desktop for a script double-clicked: one that is not executable runs
    // only after the user says so.
    bool open { false };
    bool help { false };
    bool version { false };
    // Under any name but the runtime's own the program is a packed script: every
    // argument belongs to the script and scriptPath stays empty.
    bool packedProgram { false };
    std::string scriptPath;
    std::vector<std::string> parameters;
    std::string error;  // not empty: the command line is unusable
};

// Options come only before the script; everything after it belongs to the script.
CommandLineOptions ParseCommandLine(std::vector<std::string> const& arguments);

// The runtime's own names: velmora and qzrun, in any case, with or without ".exe".
bool IsRuntimeName(std::string_view programPath);

// The command line of a program started as programPath.
CommandLineOptions ReadCommandLine(std::string_view programPath, std::vector<std::string> const& arguments);

std::string UsageText();

}
