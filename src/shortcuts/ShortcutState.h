#pragma once

#include "interp/Runtime.h"
#include "interp/SubsystemState.h"

namespace velmora {

// Whether the shortcut machinery has been started in this run; the run's end drops it.
struct ShortcutState final : SubsystemState {
    static constexpr SubsystemSlot Slot = SubsystemSlot::Shortcuts;

    bool started { false };
};

}
