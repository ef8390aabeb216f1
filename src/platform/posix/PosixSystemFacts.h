#pragma once

#include "platform/Clock.h"
#include "platform/SystemFacts.h"

#include <condition_variable>
#include <mutex>

namespace velmora {

class PosixSystemFacts final : public SystemFacts {
public:
    std::string KernelVersion() override;
    std::int64_t AvailableMemoryKiB() override;
    std::optional<std::string> EnvironmentVariable(std::string const& name) override;
    std::string RuntimeFolder() override;
    RegionalSettings Regional() override;
};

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
