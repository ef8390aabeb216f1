#include "interp/WaitLoop.h"

#include "dialogs/RobotSteps.h"
#include "interp/Runtime.h"
#include "platform/Clock.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

namespace velmora {

namespace {

constexpr std::int32_t DefaultSleepTime = 50;

// A negative cycle (NotNumeric included) would make the wait meaningless; it sleeps the
// default cycle instead.
std::int32_t CycleLength(Runtime const& runtime)
{
    return runtime.SleepTime < 0 ? DefaultSleepTime : runtime.SleepTime;
}

}

WaitOutcome WaitUntil(Runtime& runtime, std::function<bool()> const& condition, std::optional<WaitLimit> limit)
{
    Clock& clock = runtime.ports.clock;
    for (;;) {
        clock.Sleep(CycleLength(runtime));
        runtime.ports.userInterface.ProcessPendingEvents();
        CarryOutDialogStep(runtime);
        if (condition && condition())
            return WaitOutcome::ConditionMet;
        // On 32-bit ticks, so that the wait survives the counter wrapping round.
        if (limit && static_cast<std::uint32_t>(clock.TickCount() - limit->start) >= limit->milliseconds)
            return WaitOutcome::TimedOut;
    }
}

}
