#pragma once

#include <string_view>

namespace velmora {

// The runtime's own diagnostics channel (standard error on Linux).
class Console {
public:
    virtual ~Console() = default;
    virtual void WriteError(std::string_view line) = 0;
};

}
