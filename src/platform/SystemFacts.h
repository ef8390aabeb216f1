#pragma once

#include "platform/RegionalSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// What the system tells about itself.
class SystemFacts {
public:
    virtual ~SystemFacts() = default;
    // "major.minor" of the operating system's kernel.
    virtual std::string KernelVersion() = 0;
    virtual std::int64_t AvailableMemoryKiB() = 0;
    virtual std::optional<std::string> EnvironmentVariable(std::string const& name) = 0;
    // The user's date and time conventions.
    virtual RegionalSettings Regional() = 0;
    // The folder that holds the runtime's own program.
    virtual std::string RuntimeFolder() = 0;
};

}
