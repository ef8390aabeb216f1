#pragma once

#include "interp/Runtime.h"
#include "interp/SubsystemState.h"

#include <cstddef>
#include <string>

namespace velmora {

inline constexpr std::size_t SharedTextBufferSize = 256;

// A work buffer shared with window messages; never longer than SharedTextBufferSize.
struct SharedTextBuffer final : SubsystemState {
    static constexpr SubsystemSlot Slot = SubsystemSlot::SharedText;

    std::string text;
};

inline std::string& SharedTextOf(Runtime& runtime)
{
    return runtime.StateOf<SharedTextBuffer>().text;
}

}
