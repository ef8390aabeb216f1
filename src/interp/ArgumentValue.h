#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// A function argument as read: its text, and the whole number that text spells when that
// is known without reading the digits (a literal or a variable written as a number).
struct ArgumentValue {
    std::string_view text;
    std::optional<std::int32_t> number;
};

}
