#include "TestRuntime.h"

#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "programs/ParameterText.h"
#include "programs/Programs.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::TestRuntime;

struct SplitCase {
    char const* text;
    std::vector<std::string> arguments;
};

TEST(ParameterText, SplitsAsAWindowsCRuntime)
{
    SplitCase const cases[] = {
        { "", {} },
        { "   \t ", {} },
        { "a b\tc", { "a", "b", "c" } },
        { "  a   b  ", { "a", "b" } },
        { "\"a b\" c", { "a b", "c" } },
        { "x\"a b\"y", { "xa by" } },
        { "\"\"", { "" } },
        { "\"\" \"\"", { "", "" } },
        { "\"a \"\" b\"", { "a \" b" } },
        { "\"\"\"\"", { "\"" } },
        { "\"unclosed run", { "unclosed run" } },
        { "a\\b", { "a\\b" } },
        { "a\\\\b", { "a\\\\b" } },
        { "a\\\"b", { "a\"b" } },
        { "a\\\\\"b c\"", { "a\\b c" } },
        { "a\\\\\\\"b", { "a\\\"b" } },
        { "a\\\\\\\\\"b c\"", { "a\\\\b c" } },
        { "c:\\dir\\ \"d e\\\\\"", { "c:\\dir\\", "d e\\" } },
        { "trailing\\", { "trailing\\" } },
    };
    for (SplitCase const& test : cases)
        EXPECT_EQ(SplitParameterText(test.text), test.arguments) << test.text;
}

struct CommandLineCase {
    char const* text;
    char const* program;
    char const* parameters;
};

TEST(ParameterText, RunCommandLineSplitsAtTheFirstBlankOutsideQuotes)
{
    CommandLineCase const cases[] = {
        { "notepad.exe C:\\a.txt", "notepad.exe", "C:\\a.txt" },
        { "\"/opt/my app/app\" /x", "/opt/my app/app", "/x" },
        { "\"/opt/my app/app\"", "/opt/my app/app", "" },
        { "prog   a \"b c\"", "prog", "a \"b c\"" },
        { "prog ", "prog", "" },
        { "pr\"o g\"x y", "pro gx", "y" },
        { "\"unclosed to the end", "unclosed to the end", "" },
    };
    for (CommandLineCase const& test : cases) {
        RunCommandLine parts = SplitRunCommandLine(test.text);
        EXPECT_EQ(parts.program, test.program) << test.text;
        EXPECT_EQ(parts.parameters, test.parameters) << test.text;
    }
    std::string longLine = "prog " + std::string(2000, 'p');
    EXPECT_EQ(SplitRunCommandLine(longLine).parameters.size(), MaximumParameterText);
}

void RunLine(TestRuntime& test, char const* line)
{
    std::string_view text = line;
    std::string_view word = text.substr(0, text.find(' '));
    CommandEntry const& command = *FindCommand(std::string(word));
    test.SetLine(line, static_cast<int>(word.size()) + 1);
    command.handler(test.runtime, command);
}

TEST(ProgramStart, RequestsCarryShowModeVerbDirectoryPriorityAndWait)
{
    TestRuntime test;
    RunLine(test, "RUNH prog a  b,wait,IDLE");
    RunLine(test, "RUNM prog");
    RunLine(test, "RUNZ prog,,H");
    RunLine(test, "SHELL PRINT,doc.txt,ignored,/tmp,,REALTIME");
    RunLine(test, "SHELL explore,folder");
    auto const& requests = test.programStarter.requests;
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].file, "prog");
    EXPECT_EQ(requests[0].arguments, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(requests[0].show, ShowMode::Hidden);
    EXPECT_EQ(requests[0].priority, ProcessPriority::Idle);
    EXPECT_TRUE(requests[0].wait);
    EXPECT_EQ(requests[1].show, ShowMode::Maximised);
    EXPECT_FALSE(requests[1].wait);
    EXPECT_EQ(requests[2].show, ShowMode::Minimised);
    EXPECT_EQ(requests[2].priority, ProcessPriority::High);
    EXPECT_EQ(requests[3].verb, ProgramVerb::Print);
    EXPECT_EQ(requests[3].directory, "/tmp");
    EXPECT_EQ(requests[3].show, ShowMode::Normal);
    EXPECT_EQ(requests[3].priority, ProcessPriority::Realtime);
    EXPECT_EQ(requests[4].verb, ProgramVerb::Explore);
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
}

TEST(ProgramStart, AVerbWithoutAMeaningFailsBeforeTheStarter)
{
    TestRuntime test;
    RunLine(test, "SHELL edit,doc.txt");
    EXPECT_TRUE(test.programStarter.requests.empty());
    EXPECT_EQ(test.runtime.LastExitCode, -1);
    EXPECT_FALSE(test.runtime.SuccessFlag);
}

TEST(ProgramStart, WaitingHandsTheLoopCyclesUntilTheChildEnds)
{
    TestRuntime test;
    test.programStarter.runningWaits = 3;
    test.programStarter.exitCode = 42;
    RunLine(test, "RUN prog,WAIT");
    EXPECT_EQ(test.runtime.LastExitCode, 42);
    EXPECT_TRUE(test.runtime.SuccessFlag);
    // One blocking wait, then a look after each cycle of the waiting loop.
    EXPECT_EQ(test.programStarter.waits, (std::vector<std::int32_t> { 100, 0, 0, 0 }));
    EXPECT_EQ(test.clock.sleeps.size(), 3u);
}

TEST(ProgramStart, AShowModeStopsLookingForTheWindowOnceTheChildHasEnded)
{
    struct Case {
        char const* line;
        int runningLooks;
        std::size_t cycles;
    };
    // A window gets up to five seconds (a hundred cycles here); a child that has ended gets
    // none, whether it ended at once or while the loop looked, waited for or not.
    Case const cases[] = {
        { "RUNH prog", 0, 0 },
        { "RUNM prog", 2, 2 },
        { "RUNZ prog,WAIT", 3, 3 },
        { "RUNH prog", 1000, 100 },
    };
    for (Case const& test : cases) {
        TestRuntime run;
        run.programStarter.runningLooks = test.runningLooks;
        RunLine(run, test.line);
        EXPECT_EQ(run.clock.sleeps.size(), test.cycles) << test.line;
        EXPECT_EQ(run.runtime.LastExitCode, 0) << test.line;
        EXPECT_TRUE(run.runtime.SuccessFlag) << test.line;
    }
}

TEST(ProgramStart, FailuresAndMissingArgumentsSetTheCodeAsTheLanguageSays)
{
    TestRuntime test;
    test.programStarter.startable = false;
    RunLine(test, "RUN prog,WAIT");
    EXPECT_EQ(test.runtime.LastExitCode, -1);
    EXPECT_FALSE(test.runtime.SuccessFlag);
    test.programStarter.startable = true;
    test.programStarter.exitCode = 9;
    RunLine(test, "RUN prog,WAIT");
    EXPECT_EQ(test.runtime.LastExitCode, 9);
    for (char const* line : { "RUN", "SHELL open", "SHELL ,,x" }) {
        test.runtime.ErrorCode = ErrorNone;
        RunLine(test, line);
        EXPECT_EQ(test.runtime.ErrorCode, ErrorRequiredArgumentMissing) << line;
        EXPECT_EQ(test.runtime.LastExitCode, 9) << line;
    }
    EXPECT_EQ(test.programStarter.requests.size(), 2u);
}

}
}
