#include "interp/WaitLoop.h"

#include "interp/Runtime.h"
#include "platform/Clock.h"
#include "platform/ExtensionLoader.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

#include <algorithm>

namespace velmora {

namespace {

// A negative cycle (NotNumeric included) would make the wait meaningless; it sleeps the
// default cycle instead.
std::int32_t CycleLength(Runtime const& runtime)
{
    return runtime.options.sleepTime < 0 ? InterpreterOptions {}.sleepTime : runtime.options.sleepTime;
}

// Events are handled at least this often while a pause lasts.
constexpr std::int32_t PaceSlice = 5;

void HandleEvents(Runtime& runtime)
{
    DispatchPendingEvents(runtime);
    if (runtime.hooks.betweenWaitCycles)
        runtime.hooks.betweenWaitCycles(runtime);
}

}

void PacedWait(Runtime& runtime, std::int32_t milliseconds)
{
    Clock& clock = runtime.ports.clock;
    std::uint32_t start = clock.TickCount();
    for (;;) {
        HandleEvents(runtime);
        auto passed = static_cast<std::int64_t>(static_cast<std::uint32_t>(clock.TickCount() - start));
        std::int64_t left = static_cast<std::int64_t>(milliseconds) - passed;
        if (left <= 0)
            return;
        clock.Sleep(static_cast<std::int32_t>(std::min<std::int64_t>(left, PaceSlice)));
    }
}

void TakeExtensionEvent(Runtime& runtime)
{
    if (std::optional<std::string> event = runtime.ports.extensions.TakeEvent())
        runtime.PendingEvent = std::move(*event);
}

WaitOutcome WaitUntil(Runtime& runtime, std::function<bool()> const& condition, std::optional<WaitLimit> limit)
{
    Clock& clock = runtime.ports.clock;
    for (;;) {
        clock.SleepUntilWoken(CycleLength(runtime));
        HandleEvents(runtime);
        if (condition && condition())
            return WaitOutcome::ConditionMet;
        // On 32-bit ticks, so that the wait survives the counter wrapping round.
        if (limit && static_cast<std::uint32_t>(clock.TickCount() - limit->start) >= limit->milliseconds)
            return WaitOutcome::TimedOut;
    }
}

}
