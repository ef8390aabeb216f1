#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {

struct ArgumentTree;

// The call under way while a parsed line is evaluated: its arguments, and how many the
// function has read.
struct ParsedCallFrame {
    ArgumentTree const* arguments { nullptr };
    std::size_t count { 0 };
    std::size_t next { 0 };
    bool diverged { false };  // a call inside read fewer arguments than it was given
};

// A command's first argument evaluated ahead from its parsed line, with what the
// evaluation did to the error code and the success flag: they take effect when the
// command reads the argument, as they would have while it was expanded.
struct PreparedArgument {
    bool ready { false };  // evaluated for the line under way and not yet read
    std::string value;  // kept between lines, so that its room is reused
    // An argument that is literal text alone is read from its parsed line instead of value.
    std::string const* literal { nullptr };
    // A condition that was one call keeps only whether it holds; value is then not set.
    bool truthOnly { false };
    bool truth { false };
    int resumePosition { 1 };
    int labelLine { -1 };
    std::int32_t errorCode { 0 };
    bool errorSet { false };
    bool successFlag { true };
};

}
