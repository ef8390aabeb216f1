#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// What TextToInteger gives for a text that is not a number. The text "-32767" gives
// the same value, so callers cannot tell the two apart.
inline constexpr std::int32_t NotNumeric = -32767;

std::int32_t TextToInteger(std::string_view text);
std::string IntegerToText(std::int64_t value);

}
