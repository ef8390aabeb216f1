#pragma once

#include "interp/Runtime.h"
#include "interp/SubsystemState.h"
#include "lists/ScriptList.h"

#include <array>
#include <memory>

namespace velmora {

// The numbered lists 1 to 9; each absent until LIST n,CREATE.
struct ListState final : SubsystemState {
    static constexpr SubsystemSlot Slot = SubsystemSlot::Lists;

    std::array<std::unique_ptr<ScriptList>, 9> lists;
};

inline std::array<std::unique_ptr<ScriptList>, 9>& ScriptListsOf(Runtime& runtime)
{
    return runtime.StateOf<ListState>().lists;
}

}
