#pragma once

namespace velmora {

enum class ProcessPriority { Idle, Normal, High, Realtime };

class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // Returns false when the system refuses the change.
    virtual bool SetPriority(ProcessPriority priority) = 0;
};

}
