#pragma once

#include "platform/Console.h"

namespace velmora {

class PosixConsole final : public Console {
public:
    void WriteError(std::string_view line) override;
    bool CanAsk() override;
    bool StartedFromTerminal() override;
    std::optional<std::string> AskLine(std::string_view question, bool hidden) override;
};

}
