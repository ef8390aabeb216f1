#pragma once

#include "platform/Clock.h"

#include <condition_variable>
#include <mutex>

namespace velmora {

// The monotonic clock for ticks and sleeps, the local time zone for the date and time.
class PosixClock final : public Clock {
public:
    std::uint32_t TickCount() override;
    void Sleep(std::int32_t milliseconds) override;
    void SleepUntilWoken(std::int32_t milliseconds) override;
    void Wake() override;
    LocalDateTime Now() override;

private:
    std::mutex m_wakeLock;
    std::condition_variable m_wakeSignal;
    bool m_woken { false };
};

}
