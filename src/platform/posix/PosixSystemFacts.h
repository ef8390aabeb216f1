#pragma once

#include "platform/Clock.h"
#include "platform/SystemFacts.h"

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
    LocalDateTime Now() override;
};

}
