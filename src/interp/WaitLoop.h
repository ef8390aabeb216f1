#pragma once

#include "interp/Runtime.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

// A time limit: milliseconds counted from a tick of the runtime's clock.
struct WaitLimit {
    std::uint32_t start;
    std::uint64_t milliseconds;
};

enum class WaitOutcome { ConditionMet, TimedOut };

// The runtime's one waiting loop, for every command that waits: each cycle sleeps
// OPTION SLEEPTIME (cut short when an extension raises an event), lets the toolkit handle
// its pending events (the dialog's handlers run here), takes an extension's event and
// carries out the robot's next dialog step, then checks the condition and
// the limit. It always sleeps at least one cycle. A missing condition waits out the
// limit; a missing limit waits for the condition as long as it takes. The condition
// wins when both hold at the same check.
WaitOutcome WaitUntil(Runtime& runtime, std::function<bool()> const& condition, std::optional<WaitLimit> limit);

// A short pause of its own length, for pacing keys and clicks: the toolkit's events and
// the robot's steps are handled every few milliseconds until the time has passed, and
// once even for no time at all.
void PacedWait(Runtime& runtime, std::int32_t milliseconds);

// The latest event an extension raised becomes the pending event, as a dialog event does.
void TakeExtensionEvent(Runtime& runtime);

// An extension's event, when the loader's flag (where it has one) says there is one.
inline void TakeWaitingExtensionEvent(Runtime& runtime)
{
    if (!runtime.extensionEventWaiting || runtime.extensionEventWaiting->load(std::memory_order_acquire))
        TakeExtensionEvent(runtime);
}

// The toolkit's pending events, then an extension's: each cycle of a wait.
inline void DispatchPendingEvents(Runtime& runtime)
{
    runtime.ports.userInterface.ProcessPendingEvents();
    TakeWaitingExtensionEvent(runtime);
}

// The same before every line of the main loop, where the toolkit's pass costs nothing
// while nothing has arrived. Inline: it runs before every line.
inline void DispatchEventsBeforeLine(Runtime& runtime)
{
    runtime.ports.userInterface.ProcessArrivedEvents();
    TakeWaitingExtensionEvent(runtime);
}

}
