#pragma once

#include <cstddef>

namespace velmora {

// The run state a subsystem keeps for itself. The Runtime owns one object per slot and
// creates it on first use, without knowing what the subsystem keeps.
class SubsystemState {
public:
    virtual ~SubsystemState() = default;
};

// One slot per subsystem with state of its own. The Runtime destroys the slots from the
// last to the first: the dialog window goes before the lists it may still show.
enum class SubsystemSlot : std::size_t {
    Lists,
    Dialog,
    IniFiles,
    SharedText,
    Shortcuts,
    Sound,
    Count,
};

}
