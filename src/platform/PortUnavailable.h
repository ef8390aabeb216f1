#pragma once

#include <string>

namespace velmora {

// Thrown when a port cannot do what the script needs and nothing may stand in for it:
// a module that cannot be loaded, or a box that needs a person when none can be asked.
// The run ends with the message and exit code 4.
struct PortUnavailable {
    std::string message;
    // The module is nowhere to be found (rather than found and unusable): a program
    // shipped without it, where boxes answered without a person may do without it.
    bool moduleMissing { false };
};

}
