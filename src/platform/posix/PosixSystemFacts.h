#pragma once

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

}
