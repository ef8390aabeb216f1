#include "TestRuntime.h"

#include "dialogs/DialogState.h"
#include "interp/ErrorCodes.h"
#include "interp/MainLoop.h"
#include "interp/Variables.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::ScriptedConversations;
using testing::TestRuntime;
using Lines = std::vector<std::string>;

constexpr char CreateDialog[] = "DIALOG CREATE,Talk,-1,0,200,100";

std::string Value(TestRuntime& test, char name)
{
    return *VariableForName(test.runtime, name);
}

void RunLines(TestRuntime& test, Lines lines)
{
    test.runtime.SetScript(std::move(lines));
    MainLoop(test.runtime);
}

TEST(Conversation, LinkStartsAMissingServerAsACommandLineThenAsksAgain)
{
    TestRuntime test;
    test.conversations.startable["ledger"] = { { "Sales Q1" }, {}, true };
    RunLines(test, { CreateDialog, "DDE LINK,ledger,Sales Q1", "%A = @OK()" });
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
    EXPECT_EQ(Value(test, 'A'), "1");
    ASSERT_EQ(test.programStarter.requests.size(), 1u);
    ProgramRequest const& start = test.programStarter.requests[0];
    EXPECT_EQ(start.file, "ledger");
    EXPECT_EQ(start.arguments, (std::vector<std::string> { "Sales", "Q1" }));
    EXPECT_EQ(start.show, ShowMode::Minimised);
    EXPECT_EQ(test.conversations.calls, (std::vector<std::string> { "connect ledger Sales Q1", "connect ledger Sales Q1" }));
}

TEST(Conversation, AProgramThatEndsWithoutServingFailsTheLink)
{
    TestRuntime test;
    // Still running at the first two looks, then ended; its name never appears.
    test.programStarter.runningWaits = 2;
    RunLines(test, { CreateDialog, "DDE LINK,false,Notes", "%A = @OK()", "DDE POKE,Item,Data", "%B = @OK()" });
    EXPECT_EQ(Value(test, 'A'), "");
    EXPECT_EQ(Value(test, 'B'), "");
    EXPECT_EQ(test.programStarter.waits, (std::vector<std::int32_t> { 0, 0, 0 }));
    EXPECT_LT(test.clock.now, 1000u);
    EXPECT_EQ(test.conversations.calls, (std::vector<std::string> { "connect false Notes" }));
}

TEST(Conversation, AQuickAnswerCostsNoCycleOfTheWaitingLoop)
{
    TestRuntime test;
    test.conversations.servers["Editor"] = { { "Notes" }, { { "Colour", "Green" } }, true };
    test.conversations.replyLooks = 3;
    RunLines(test, { CreateDialog, "DDE LINK,Editor,Notes", "%V = @DDEITEM(Colour)" });
    EXPECT_EQ(Value(test, 'V'), "Green");
    for (std::int32_t sleep : test.clock.sleeps)
        EXPECT_EQ(sleep, 1);
    EXPECT_EQ(test.clock.now, 6u);
}

TEST(Conversation, ARequestNeverAnsweredGivesUpAfterTenSeconds)
{
    TestRuntime test;
    test.conversations.servers["Sleeper"] = { { "Notes" }, {}, false };
    RunLines(test, { CreateDialog, "DDE LINK,Sleeper,Notes", "%V = <@DDEITEM(Greeting)> @OK()" });
    EXPECT_EQ(Value(test, 'V'), "<> 1");
    // Ten seconds on the runtime's clock, to within the last cycle of the waiting loop.
    EXPECT_GE(test.clock.now, 10000u);
    EXPECT_LT(test.clock.now, 10100u);
    // The dialog was alive meanwhile.
    EXPECT_GT(test.userInterface.eventRounds, 0);
}

TEST(Conversation, TheWindowsCloseRequestEndsIt)
{
    TestRuntime test;
    test.conversations.servers["Editor"] = { { "Notes" }, { { "Colour", "Green" } }, true };
    RunLines(test, { CreateDialog, "DDE LINK,Editor,Notes", "%A = @OK()", "DIALOG CLOSE",
        "%V = <@DDEITEM(Colour)> @OK()", "DDE EXECUTE,Save", "%E = @OK()" });
    EXPECT_EQ(Value(test, 'A'), "1");
    EXPECT_EQ(test.runtime.PendingEvent, "CLOSE");
    EXPECT_FALSE(DialogStateOf(test.runtime).form->conversation.open);
    EXPECT_EQ(Value(test, 'V'), "<> ");
    EXPECT_EQ(Value(test, 'E'), "");
    EXPECT_EQ(test.conversations.calls, (std::vector<std::string> { "connect Editor Notes" }));
}

}
}
