#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/SimpleCommands.h"
#include "interp/Text.h"
#include "interp/WaitLoop.h"
#include "platform/Clock.h"
#include "platform/Ports.h"

#include <functional>
#include <optional>

namespace velmora {

void WaitCommand(Runtime& runtime, CommandEntry const&)
{
    Clock& clock = runtime.ports.clock;
    bool eventMode = false;
    std::optional<WaitLimit> limit;
    // The first argument is always read, further ones while the last was not empty; an
    // empty argument other than the first only ends the list.
    bool first = true;
    std::string argument = NextArgument(runtime);
    for (;;) {
        if (EqualIgnoringCase(argument, "EVENT")) {
            eventMode = true;
        } else if (first || !argument.empty()) {
            std::uint32_t start = clock.TickCount();
            std::int32_t seconds = TextToInteger(argument);
            if (seconds == NotNumeric || seconds <= 0)
                seconds = 1;
            limit = WaitLimit { start, static_cast<std::uint64_t>(seconds) * 1000u };
        }
        if (argument.empty())
            break;
        argument = NextArgument(runtime);
        first = false;
    }

    std::function<bool()> eventArrived;
    if (eventMode)
        eventArrived = [&runtime] { return !runtime.PendingEvent.empty(); };
    bool timedOut = WaitUntil(runtime, eventArrived, limit) == WaitOutcome::TimedOut;

    if (eventMode && timedOut && runtime.PendingEvent.empty())
        runtime.PendingEvent = "TIMER";
}

}
