#include "platform/posix/PosixClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace velmora {
namespace {

// A sleep of an hour: only the wake can end it while the test runs.
constexpr std::int32_t AnHour = 3600 * 1000;
// Far more than a woken sleep needs on a loaded machine, far less than the hour.
constexpr std::chrono::seconds Bound { 60 };

// Whether the hour's sleep, on a thread of its own, ends within the bound. A lost wake
// would otherwise show only as a test that hangs until the suite's timeout; here it fails,
// and a second wake lets the thread end (or the test binary stops, rather than hang).
bool HourSleepEndsWithinTheBound(PosixClock& clock)
{
    auto sleep = std::async(std::launch::async, [&clock] { clock.SleepUntilWoken(AnHour); });
    if (sleep.wait_for(Bound) == std::future_status::ready)
        return true;
    clock.Wake();
    if (sleep.wait_for(Bound) != std::future_status::ready) {
        std::fprintf(stderr, "the sleep ignores every wake\n");
        std::_Exit(EXIT_FAILURE);
    }
    return false;
}

TEST(PosixClockWake, AWakeFromAnotherThreadEndsTheSleep)
{
    PosixClock clock;
    std::thread waker([&clock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        clock.Wake();
    });
    EXPECT_TRUE(HourSleepEndsWithinTheBound(clock));
    waker.join();
}

TEST(PosixClockWake, AWakeBeforeTheSleepEndsItAtOnceAndOnlyOnce)
{
    PosixClock clock;
    clock.Wake();
    EXPECT_TRUE(HourSleepEndsWithinTheBound(clock));
    // The wake is used up: a short sleep now runs its course.
    std::uint32_t start = clock.TickCount();
    clock.SleepUntilWoken(20);
    EXPECT_GE(clock.TickCount() - start, 20u);
}

}
}
