#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The runtime's own diagnostics channel (standard error on Linux), and the terminal a
// person can be asked on when there is no display.
class Console {
public:
    virtual ~Console() = default;
    virtual void WriteError(std::string_view line) = 0;

    // Whether a person is there to answer: standard input and standard error are terminals.
    virtual bool CanAsk() = 0;
    // Whether the run was started from a terminal: standard input or standard error is
    // one. A double-clicked program has neither.
    virtual bool StartedFromTerminal() = 0;
    // Writes the question (without a line end) and reads the line typed in answer, without
    // its line end; a line ended by Escape keeps the Escape. Hidden: the typing is not
    // shown. Nothing at the end of input.
    virtual std::optional<std::string> AskLine(std::string_view question, bool hidden) = 0;
};

}
