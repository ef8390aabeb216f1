#include "TestRuntime.h"

#include "interp/Commands.h"
#include "interp/SimpleCommands.h"

#include <gtest/gtest.h>
#include <numeric>

namespace velmora {
namespace {

using testing::TestRuntime;

// The row as the command tables hold it, looked up by its word.
CommandEntry const& Wait = *FindCommand("WAIT");

struct WaitOutcome {
    std::uint32_t slept;
    std::size_t cycles;
    std::string event;
};

WaitOutcome RunWait(char const* line, std::string pendingEvent = {}, std::int32_t sleepTime = 50)
{
    TestRuntime test;
    test.runtime.PendingEvent = std::move(pendingEvent);
    test.runtime.SleepTime = sleepTime;
    test.SetLine(line, 5);
    WaitCommand(test.runtime, Wait);
    return { test.clock.now, test.clock.sleeps.size(), test.runtime.PendingEvent };
}

TEST(Wait, TimeLimitsInSeconds)
{
    struct Case {
        char const* line;
        std::uint32_t slept;
    };
    Case const cases[] = {
        { "WAIT", 1000 },
        { "WAIT 0", 1000 },
        { "WAIT 2", 2000 },
        { "WAIT x", 1000 },
        { "WAIT -3", 1000 },
        { "WAIT 1.5", 1000 },
        { "WAIT 1,3", 3000 },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(RunWait(testCase.line).slept, testCase.slept) << testCase.line;
}

TEST(Wait, EventModeReturnsAfterOneCycleWhenAnEventIsPending)
{
    WaitOutcome outcome = RunWait("WAIT EVENT", "OKBUTTON");
    EXPECT_EQ(outcome.cycles, 1u);
    EXPECT_EQ(outcome.event, "OKBUTTON");
}

TEST(Wait, EventModeWithALimitGivesTimer)
{
    for (char const* line : { "WAIT EVENT,5", "WAIT 5,EVENT", "WAIT event,5" }) {
        WaitOutcome outcome = RunWait(line);
        EXPECT_EQ(outcome.slept, 5000u) << line;
        EXPECT_EQ(outcome.event, "TIMER") << line;
    }
}

TEST(Wait, ATimeOnlyWaitLeavesEventsPending)
{
    WaitOutcome outcome = RunWait("WAIT 1", "CLICKED");
    EXPECT_EQ(outcome.slept, 1000u);
    EXPECT_EQ(outcome.event, "CLICKED");
}

TEST(Wait, NegativeSleepTimeSleepsTheDefaultCycle)
{
    EXPECT_EQ(RunWait("WAIT 1", {}, -32767).cycles, 20u);
    EXPECT_EQ(RunWait("WAIT 1", {}, 250).cycles, 4u);
}

TEST(Wait, TheTickCountMayWrapAround)
{
    TestRuntime test;
    test.clock.now = 0xFFFFFF00u;
    test.SetLine("WAIT 1", 5);
    WaitCommand(test.runtime, Wait);
    EXPECT_EQ(test.clock.now - 0xFFFFFF00u, 1000u);
}

}
}
