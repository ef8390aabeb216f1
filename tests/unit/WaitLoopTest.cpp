#include "TestRuntime.h"

#include "robot/BoxAutomation.h"
#include "interp/Runtime.h"
#include "interp/WaitLoop.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::TestRuntime;

TEST(WaitLoop, WaitsOutTheLimitInCyclesOfTheSleepTime)
{
    struct Case {
        std::int32_t sleepTime;
        std::uint64_t limit;
        std::size_t cycles;
        std::uint32_t slept;
    };
    // A negative sleep time sleeps the default cycle; 0 polls (the fake clock then
    // moves one millisecond a cycle).
    Case const cases[] = {
        { 50, 1000, 20, 1000 },
        { 300, 1000, 4, 1200 },
        { -32767, 200, 4, 200 },
        { 0, 5, 5, 5 },
        { 50, 0, 1, 50 },
    };
    for (Case const& test : cases) {
        TestRuntime run;
        run.runtime.SleepTime = test.sleepTime;
        run.clock.now = 7;
        WaitOutcome outcome = WaitUntil(run.runtime, {}, WaitLimit { 7, test.limit });
        EXPECT_EQ(outcome, WaitOutcome::TimedOut) << test.sleepTime << " " << test.limit;
        EXPECT_EQ(run.clock.sleeps.size(), test.cycles) << test.sleepTime << " " << test.limit;
        EXPECT_EQ(run.clock.now - 7, test.slept) << test.sleepTime << " " << test.limit;
        // The toolkit's events are handled once every cycle.
        EXPECT_EQ(run.userInterface.eventRounds, static_cast<int>(test.cycles));
    }
}

TEST(WaitLoop, EndsWhenAnEventHandlerMakesTheConditionTrue)
{
    TestRuntime run;
    int rounds = 0;
    run.userInterface.onEvents = [&] {
        if (++rounds == 3)
            run.runtime.PendingEvent = "OKBUTTON";
    };
    auto eventArrived = [&] { return !run.runtime.PendingEvent.empty(); };
    EXPECT_EQ(WaitUntil(run.runtime, eventArrived, WaitLimit { 0, 1000 }), WaitOutcome::ConditionMet);
    EXPECT_EQ(run.clock.now, 150u);
    // Without a limit it waits as long as it takes.
    rounds = 0;
    run.runtime.PendingEvent.clear();
    EXPECT_EQ(WaitUntil(run.runtime, eventArrived, std::nullopt), WaitOutcome::ConditionMet);
    EXPECT_EQ(run.clock.sleeps.size(), 6u);
}

TEST(WaitLoop, AConditionAlreadyTrueStillSleepsOneCycleAndWinsOverTheLimit)
{
    TestRuntime run;
    EXPECT_EQ(WaitUntil(run.runtime, [] { return true; }, WaitLimit { 0, 0 }), WaitOutcome::ConditionMet);
    EXPECT_EQ(run.clock.sleeps.size(), 1u);
}

TEST(WaitLoop, TheLimitSurvivesTheTickCountWrappingRound)
{
    TestRuntime run;
    run.clock.now = 0xFFFFFFF0u;
    EXPECT_EQ(WaitUntil(run.runtime, {}, WaitLimit { 0xFFFFFFF0u, 100 }), WaitOutcome::TimedOut);
    EXPECT_EQ(run.clock.now - 0xFFFFFFF0u, 100u);
}

TEST(WaitLoop, CarriesOutTheRobotsStepsWhileWaiting)
{
    TestRuntime test;
    // The robot's own pause holds back its next step; a step meant for a dialog fails when
    // none exists, which proves the loop reached it.
    BoxAutomation automation(test.console, true, std::get<Robot>(Robot::Parse("wait 120\nclick OK\n")));
    Runtime runtime(test.ports, test.builtins, automation);
    std::string failure;
    try {
        WaitUntil(runtime, {}, WaitLimit { 0, 1000 });
    } catch (RobotFailure const& robotFailure) {
        failure = robotFailure.message;
    }
    EXPECT_EQ(failure, "robot step on line 2 (click OK) cannot be carried out: there is no dialog");
    // The pause (taken in the first cycle, at tick 50) ended at 170; the step came in the
    // first cycle after that.
    EXPECT_EQ(test.clock.now, 200u);
}

}
}
