#include "platform/posix/PosixClock.h"

#include <gtest/gtest.h>
#include <thread>

namespace velmora {
namespace {

// A sleep of an hour: only the wake can end it while the test runs.
constexpr std::int32_t AnHour = 3600 * 1000;

TEST(PosixClockWake, AWakeFromAnotherThreadEndsTheSleep)
{
    PosixClock clock;
    std::thread waker([&clock] { clock.Wake(); });
    clock.SleepUntilWoken(AnHour);
    waker.join();
}

TEST(PosixClockWake, AWakeBeforeTheSleepEndsItAtOnceAndOnlyOnce)
{
    PosixClock clock;
    clock.Wake();
    clock.SleepUntilWoken(AnHour);
    // The wake is used up: a short sleep now runs its course.
    std::uint32_t start = clock.TickCount();
    clock.SleepUntilWoken(20);
    EXPECT_GE(clock.TickCount() - start, 20u);
}

}
}
