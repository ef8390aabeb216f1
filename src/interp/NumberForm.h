#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace velmora {

// How a function computes its result from whole numbers alone. A call from a parsed line
// whose every argument is a number at hand (a literal or a variable known as one) takes
// its result from here: no frame, no text read or written, the same result, error code
// and success flag as the function itself would leave.
struct NumberForm {
    enum class Result : unsigned char {
        Number,  // the result is the whole number computed
        Truth,   // the result is "1" when the number computed is not 0, else empty
    };
    // The result from exactly the call's numbers, or nothing where the function has to run
    // as written: it would fail, read fewer arguments than given, or read one as text.
    std::optional<std::int32_t> (*compute)(int operation, std::int32_t const* numbers, std::size_t count);
    Result result;
    bool setsSuccessFlag;  // reading the numbers sets the success flag
};

}
