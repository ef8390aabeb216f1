#pragma once

#include <string>

namespace velmora {

// Thrown when a port cannot do what the script needs and nothing may stand in for it:
// a module that cannot be loaded, or a box that needs a person when none can be asked.
// The run ends with the message and exit code 4.
struct PortUnavailable {
    std::string message;
};

}
