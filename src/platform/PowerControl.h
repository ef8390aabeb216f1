#pragma once

#include <string_view>

namespace velmora {

enum class PowerAction { PowerOff, Reboot };

// Asks the system's session manager to end the session and power off or restart.
class PowerControl {
public:
    static constexpr std::string_view ModulePortName = "power-control";

    virtual ~PowerControl() = default;
    // Sends the request and returns without waiting for the system to act; false when it
    // could not be sent (no system bus, no session manager on it).
    virtual bool Request(PowerAction action) = 0;
};

}
