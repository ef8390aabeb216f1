#pragma once

#include "interp/Runtime.h"
#include "interp/SubsystemState.h"

#include <string>

namespace velmora {

// The INI file the script reads and writes by default, and its own section there.
struct IniState final : SubsystemState {
    static constexpr SubsystemSlot Slot = SubsystemSlot::IniFiles;

    std::string fileName;
    std::string sectionPrefix;
    bool defaultInUse { true };
};

inline IniState& IniStateOf(Runtime& runtime)
{
    return runtime.StateOf<IniState>();
}

}
