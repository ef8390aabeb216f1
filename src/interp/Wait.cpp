#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/SimpleCommands.h"
#include "interp/Text.h"
#include "platform/Clock.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

#include <optional>

namespace velmora {

namespace {

// A negative cycle (NotNumeric included) would make the wait meaningless; it sleeps the
// default cycle instead.
std::int32_t CycleLength(Runtime const& runtime)
{
    return runtime.options.sleepTime < 0 ? InterpreterOptions {}.sleepTime : runtime.options.sleepTime;
}

}

void WaitCommand(Runtime& runtime, CommandEntry const&)
{
    Clock& clock = runtime.ports.clock;
    bool eventMode = false;
    std::optional<std::uint64_t> limit;
    std::uint32_t start = 0;
    // The first argument is always read, further ones while the last was not empty; an
    // empty argument other than the first only ends the list.
    bool first = true;
    std::string argument = NextArgument(runtime);
    for (;;) {
        if (EqualIgnoringCase(argument, "EVENT")) {
            eventMode = true;
        } else if (first || !argument.empty()) {
            start = clock.TickCount();
            std::int32_t seconds = TextToInteger(argument);
            if (seconds == NotNumeric || seconds <= 0)
                seconds = 1;
            limit = static_cast<std::uint64_t>(seconds) * 1000u;
        }
        if (argument.empty())
            break;
        argument = NextArgument(runtime);
        first = false;
    }

    bool timedOut = false;
    do {
        clock.Sleep(CycleLength(runtime));
        runtime.ports.userInterface.ProcessPendingEvents();
        if (runtime.hooks.betweenWaitCycles)
            runtime.hooks.betweenWaitCycles(runtime);
        if (limit)
            timedOut = static_cast<std::uint32_t>(clock.TickCount() - start) >= *limit;
    } while (!(eventMode && !runtime.PendingEvent.empty()) && !timedOut);

    if (eventMode && timedOut && runtime.PendingEvent.empty())
        runtime.PendingEvent = "TIMER";
}

}
