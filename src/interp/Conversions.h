#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// What TextToInteger gives for a text that is not a number. The text "-32767" gives
// the same value, so callers cannot tell the two apart.
inline constexpr std::int32_t NotNumeric = -32767;

std::int32_t TextToInteger(std::string_view text);
std::string IntegerToText(std::int64_t value);
// Writes the decimal text of value over out (its storage is reused).
void AssignIntegerText(std::string& out, std::int64_t value);

// The whole number a text spells in exactly the form IntegerToText writes it ("-12", not
// "-012", "+12" or " 12"), or nothing. Every reader of numbers takes such a text as that
// number, so a number found here may stand in for reading the text.
std::optional<std::int32_t> WrittenInteger(std::string_view text);

}
