#pragma once

#include <cstdint>

namespace velmora {

class Runtime;

// Where a window stands when SAVEPOS cancels centring and no top was given.
inline constexpr int DesignTop = 154;
inline constexpr int DesignLeft = 27;

// DIALOG CREATE: the window and its elements. On an element's error the window stays
// hidden and no dialog is active.
void DialogCreate(Runtime& runtime);

// Dialog coordinates written for OPTION SCALE's pixels per inch, on this screen.
std::int32_t ScaleValue(Runtime const& runtime, std::int32_t value, int pixelsPerInch);

}
