#pragma once

#include "platform/PowerControl.h"

namespace velmora {

// The power control of a build without the D-Bus module: no request can be sent.
class FallbackPowerControl final : public PowerControl {
public:
    bool Request(PowerAction) override { return false; }
};

}
