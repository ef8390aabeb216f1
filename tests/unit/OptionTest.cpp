#include "TestRuntime.h"

#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/SimpleCommands.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velmora {
namespace {

using testing::TestRuntime;

// The row as the command tables hold it, looked up by its word.
CommandEntry const& Option = *FindCommand("OPTION");

void RunOption(TestRuntime& test, char const* line)
{
    test.SetLine(line, 7);
    OptionCommand(test.runtime, Option);
}

// Run in order on one runtime, so that a word without a value is seen to bring the
// default back after another value.
TEST(Option, StoresEachSettingWithItsDefault)
{
    struct Case {
        char const* line;
        std::int64_t (*setting)(InterpreterOptions const& options);
        std::int64_t expected;
    };
    auto sleepTime = [](InterpreterOptions const& options) -> std::int64_t { return options.sleepTime; };
    auto registryBuffer = [](InterpreterOptions const& options) -> std::int64_t { return options.registryBufferSize; };
    auto keyDelay = [](InterpreterOptions const& options) -> std::int64_t { return options.keyDelay; };
    auto scaleBase = [](InterpreterOptions const& options) -> std::int64_t { return options.scaleBase; };
    auto shortNames = [](InterpreterOptions const& options) -> std::int64_t { return options.shortFileNames; };
    auto field = [](InterpreterOptions const& options) -> std::int64_t { return options.fieldSeparator; };
    auto decimal = [](InterpreterOptions const& options) -> std::int64_t { return options.decimalSeparator; };
    Case const cases[] = {
        { "OPTION S,20", sleepTime, 20 },
        { "OPTION SLEEPTIME,x", sleepTime, NotNumeric },
        { "OPTION SLEEPTIME", sleepTime, 50 },
        { "OPTION REGBUF,1024", registryBuffer, 1024 },
        { "OPTION SKDELAY", keyDelay, 10 },
        { "OPTION SCALE", scaleBase, 96 },
        { "OPTION SCALE,0", scaleBase, 0 },
        { "OPTION FILENAME,short", shortNames, true },
        { "OPTION FILENAME,LONG", shortNames, false },
        { "OPTION FIELD,\";\"", field, ';' },
        { "OPTION DEC,\",\"", decimal, ',' },
        { "OPTION DECIMALSEP", decimal, '.' },
    };
    TestRuntime test;
    for (Case const& testCase : cases) {
        RunOption(test, testCase.line);
        EXPECT_EQ(testCase.setting(test.runtime.options), testCase.expected) << testCase.line;
    }
    RunOption(test, "OPTION ERROR,onerr");
    EXPECT_EQ(test.runtime.ErrorTrapLabel, "onerr");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
}

TEST(Option, PriorityWordsMapToPriorityClasses)
{
    TestRuntime test;
    for (char const* line : { "OPTION PRIORITY,high", "OPTION PRI,REALTIME", "OPTION PRIORITY,idle", "OPTION PRIORITY,low", "OPTION PRIORITY" })
        RunOption(test, line);
    EXPECT_EQ(test.processControl.priorities,
        (std::vector<ProcessPriority> { ProcessPriority::High, ProcessPriority::Realtime, ProcessPriority::Idle, ProcessPriority::Normal, ProcessPriority::Normal }));
}

TEST(Option, UnknownWordsAreErrorFourteen)
{
    for (char const* line : { "OPTION SEP,x", "OPTION TRAP,x", "OPTION NOSUCH" }) {
        TestRuntime test;
        RunOption(test, line);
        EXPECT_EQ(test.runtime.ErrorCode, ErrorUnknownSubCommand) << line;
    }
}

}
}
