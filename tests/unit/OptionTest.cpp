#include "TestRuntime.h"

#include "interp/Commands.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/SimpleCommands.h"

#include <gtest/gtest.h>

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

TEST(Option, StoresEachSettingWithItsDefault)
{
    TestRuntime test;
    RunOption(test, "OPTION S,20");
    EXPECT_EQ(test.runtime.SleepTime, 20);
    RunOption(test, "OPTION SLEEPTIME,x");
    EXPECT_EQ(test.runtime.SleepTime, NotNumeric);
    RunOption(test, "OPTION SLEEPTIME");
    EXPECT_EQ(test.runtime.SleepTime, 50);
    RunOption(test, "OPTION REGBUF,1024");
    EXPECT_EQ(test.runtime.RegBufSize, 1024);
    RunOption(test, "OPTION SKDELAY");
    EXPECT_EQ(test.runtime.KeyDelay, 10);
    RunOption(test, "OPTION SCALE");
    EXPECT_EQ(test.runtime.ScaleBase, 96);
    RunOption(test, "OPTION SCALE,0");
    EXPECT_EQ(test.runtime.ScaleBase, 0);
    RunOption(test, "OPTION FILENAME,short");
    EXPECT_TRUE(test.runtime.ShortFileNames);
    RunOption(test, "OPTION FILENAME,LONG");
    EXPECT_FALSE(test.runtime.ShortFileNames);
    RunOption(test, "OPTION FIELD,\";\"");
    EXPECT_EQ(test.runtime.FieldSeparator, ';');
    RunOption(test, "OPTION DEC,\",\"");
    EXPECT_EQ(test.runtime.DecimalSeparator, ',');
    RunOption(test, "OPTION DECIMALSEP");
    EXPECT_EQ(test.runtime.DecimalSeparator, '.');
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
