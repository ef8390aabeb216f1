#pragma once

#include "platform/LocalDateTime.h"

#include <cstdint>

namespace velmora {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed moment, wrapping around in 32 bits.
    virtual std::uint32_t TickCount() = 0;
    virtual void Sleep(std::int32_t milliseconds) = 0;
    // Sleeps like Sleep, but returns as soon as Wake is called, or at once when Wake was
    // called since the last such sleep. The waiting loop sleeps this way.
    virtual void SleepUntilWoken(std::int32_t milliseconds) = 0;
    // Safe from any thread.
    virtual void Wake() = 0;
    // The local date and time now.
    virtual LocalDateTime Now() = 0;
};

}
