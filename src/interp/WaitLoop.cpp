#include "interp/WaitLoop.h"

#include "interp/Runtime.h"
#include "platform/Clock.h"
#include "platform/ExtensionLoader.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

namespace velmora {

namespace {

// A negative cycle (NotNumeric included) would make the wait meaningless; it sleeps the
// default cycle instead.
std::int32_t CycleLength(Runtime const& runtime)
{
    return runtime.options.sleepTime < 0 ? InterpreterOptions {}.sleepTime : runtime.options.sleepTime;
}

}

void DispatchPendingEvents(Runtime& runtime)
{
    runtime.ports.userInterface.ProcessPendingEvents();
    if (std::optional<std::string> event = runtime.ports.extensions.TakeEvent())
        runtime.PendingEvent = std::move(*event);
}

WaitOutcome WaitUntil(Runtime& runtime, std::function<bool()> const& condition, std::optional<WaitLimit> limit)
{
    Clock& clock = runtime.ports.clock;
    for (;;) {
        clock.SleepUntilWoken(CycleLength(runtime));
        DispatchPendingEvents(runtime);
        if (runtime.hooks.betweenWaitCycles)
            runtime.hooks.betweenWaitCycles(runtime);
        if (condition && condition())
            return WaitOutcome::ConditionMet;
        // On 32-bit ticks, so that the wait survives the counter wrapping round.
        if (limit && static_cast<std::uint32_t>(clock.TickCount() - limit->start) >= limit->milliseconds)
            return WaitOutcome::TimedOut;
    }
}

}
