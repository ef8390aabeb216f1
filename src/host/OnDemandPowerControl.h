#pragma once

#include "platform/LazyPort.h"
#include "platform/PowerControl.h"

namespace velmora {

// Power control loaded by the first EXITWIN: only such a script loads the D-Bus module.
class OnDemandPowerControl final : public PowerControl {
public:
    OnDemandPowerControl(PowerControl& fallback, LazyPort<PowerControl>::Factory factory)
        : m_port(fallback, std::move(factory))
    {
    }

    bool Request(PowerAction action) override { return m_port.Get().Request(action); }

private:
    LazyPort<PowerControl> m_port;
};

}
