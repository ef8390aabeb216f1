#include "platform/posix/PosixClock.h"

#include <cerrno>
#include <chrono>
#include <ctime>

namespace velmora {

LocalDateTime PosixClock::Now()
{
    time_t now = ::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec };
}

std::uint32_t PosixClock::TickCount()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
}

void PosixClock::Sleep(std::int32_t milliseconds)
{
    if (milliseconds <= 0)
        return;
    struct timespec duration { milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L };
    while (::nanosleep(&duration, &duration) != 0 && errno == EINTR) {
    }
}

void PosixClock::SleepUntilWoken(std::int32_t milliseconds)
{
    std::unique_lock lock(m_wakeLock);
    if (milliseconds > 0)
        m_wakeSignal.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_woken; });
    m_woken = false;
}

void PosixClock::Wake()
{
    {
        std::lock_guard lock(m_wakeLock);
        m_woken = true;
    }
    m_wakeSignal.notify_all();
}

}
