#pragma once

#include "platform/ProcessControl.h"

namespace velmora {

// Priority classes as nice values of the runtime's own process.
class PosixProcessControl final : public ProcessControl {
public:
    bool SetPriority(ProcessPriority priority) override;
    // The nice value of a priority class; also what started programs get.
    static int NiceValueFor(ProcessPriority priority);
};

}
