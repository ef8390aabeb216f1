#include "system/Shutdown.h"

#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "platform/Ports.h"
#include "platform/PowerControl.h"

#include <optional>
#include <string_view>

namespace velmora {

namespace {

constexpr auto ExitWords = ListKeywords("SHUTDOWNPOWEROFFREBOOT", { "SHUTDOWN", "POWEROFF", "REBOOT" });

enum ExitWord {
    NoExitWord = 0,
    ShutDownWord = ExitWords.At("SHUTDOWN"),
    PowerOffWord = ExitWords.At("POWEROFF"),
    RebootWord = ExitWords.At("REBOOT"),
};

// Shutting down ends with the machine off, as powering off does; a word found at any
// other place of the table (DOWN, OFF, BOOT) asks for nothing.
std::optional<PowerAction> ActionForWord(std::string_view word)
{
    switch (KeywordPosition(ExitWords.table, word)) {
    case NoExitWord:
    case ShutDownWord:
    case PowerOffWord:
        return PowerAction::PowerOff;
    case RebootWord:
        return PowerAction::Reboot;
    default:
        return std::nullopt;
    }
}

}

void ExitSystemCommand(Runtime& runtime, CommandEntry const&)
{
    std::optional<PowerAction> action = ActionForWord(NextArgument(runtime));
    // The answer is not waited for and not reported: the script goes on with its next line.
    if (action)
        runtime.ports.power->Request(*action);
}

TableWords ExitSystemWords()
{
    return ExitWords.Words();
}

}
