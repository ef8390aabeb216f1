#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// The settings a script changes with OPTION (and the window's stay-on-top flag). The
// member initialisers are the values a run starts with; a reset assigns a fresh struct.
struct InterpreterOptions {
    bool shortFileNames { false };
    std::int32_t sleepTime { 50 };
    char fieldSeparator { '|' };
    std::int32_t registryBufferSize { 256 };
    std::int32_t keyDelay { 10 };
    // 0 until OPTION SCALE: controls are then placed unscaled.
    std::int32_t scaleBase { 0 };
    bool stayOnTop { false };
    // Process-wide: read from the locale at start and kept across resets.
    char decimalSeparator { '.' };
};

// Whether an OPTION word selects the error trap, by the same rule OPTION uses.
bool IsErrorTrapOption(std::string_view word);

}
