#pragma once

#include "platform/Console.h"

namespace velmora {

class PosixConsole final : public Console {
public:
    void WriteError(std::string_view line) override;
};

}
