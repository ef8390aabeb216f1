#include "TestRuntime.h"

#include "boxes/HelpFiles.h"
#include "host/FallbackPowerControl.h"
#include "host/RunCycle.h"
#include "host/FallbackAudioOutput.h"
#include "platform/PortUnavailable.h"
#include "platform/PowerControl.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::TestRuntime;

constexpr std::size_t VariableA = 9;

// Runs a script from the memory file system; the script's folder is /s/.
void RunText(TestRuntime& test, std::string const& script)
{
    test.fileSystem.files["/s/t.vel"] = script;
    RunScript(test.runtime, { "/s/t.vel", {} });
}

TEST(Play, WaitKeepsTheLoopGoingUntilTheSoundEnds)
{
    TestRuntime test;
    test.fileSystem.files["/s/ding.wav"] = "";
    test.audio.playable = { { "/s/ding.wav", 300 } };
    test.userInterface.onEvents = [&] {
        if (!test.audio.starts.empty())
            test.audio.Advance(test.audio.starts.back().sound, 100);
    };
    RunText(test, "PLAY ding.wav,wait\n%A = @OK()\n");
    ASSERT_EQ(test.audio.starts.size(), 1u);
    EXPECT_EQ(test.userInterface.eventRounds, 3 + 2);  // three waiting cycles, and before each line
    EXPECT_EQ(test.userInterface.beeps, 0);
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
}

TEST(Play, ASecondSoundReplacesTheFirstAndTheRunsEndStopsIt)
{
    TestRuntime test;
    test.audio.playable = { { "/s/a.wav", 5000 }, { "/s/b.wav", 5000 } };
    test.fileSystem.files["/s/a.wav"] = "";
    test.fileSystem.files["/s/b.wav"] = "";
    std::vector<std::size_t> loaded;
    test.userInterface.onEvents = [&] { loaded.push_back(test.audio.sounds.size()); };
    RunText(test, "PLAY a.wav\nPLAY b.wav\nREM\n");
    ASSERT_EQ(test.audio.starts.size(), 2u);
    // Before each line: nothing, a.wav, then b.wav alone; nothing after the run.
    EXPECT_EQ(loaded, (std::vector<std::size_t> { 0, 1, 1 }));
    EXPECT_TRUE(test.audio.sounds.empty());
    EXPECT_EQ(test.userInterface.beeps, 0);
}

TEST(Play, WhatCannotBePlayedBeepsWithoutAnErrorAndAnEmptyNameIsError2)
{
    TestRuntime test;
    RunText(test, "PLAY missing.wav,WAIT\n%A = @OK()\nPLAY \"\"\n");
    EXPECT_EQ(test.userInterface.beeps, 1);
    EXPECT_EQ(test.runtime.VariableTable[VariableA].Text(), "1");
    EXPECT_EQ(test.runtime.TrappedErrorCode, 0);
    ASSERT_FALSE(test.userInterface.boxes.empty());
    EXPECT_EQ(test.userInterface.boxes.back().text, "Run time error   2\rat line   3");
}

TEST(MediaFunction, AnswersSetsTheSuccessFlagAndAnEmptyCommandIsError11)
{
    TestRuntime test;
    test.audio.playable = { { "ding.wav", 1200 } };
    RunText(test, "%A = @MCI(open ding.wav alias d)@OK()|@MCI(status d length)|@MCI(bad command)@OK()|@MCI(open ding.wav alias d)\n"
              "%B = @MCI()\n");
    EXPECT_EQ(test.runtime.VariableTable[VariableA].Text(), "11|1200|The command is not one the multimedia interface knows.|That name already belongs to an open device.");
    EXPECT_FALSE(test.runtime.SuccessFlag);
    EXPECT_EQ(test.userInterface.boxes.back().text, "Run time error  11\rat line   2");
    // The run's end closed the device.
    EXPECT_TRUE(test.audio.sounds.empty());
}

struct MacroCase {
    char const* file;
    char const* topic;
    char const* macro;
    char const* address;  // for the file at /h/ + file
};

TEST(HelpFiles, MacrosAndAddresses)
{
    MacroCase const cases[] = {
        { "app.hlp", "Printing", "JK(\"app.hlp\",\"Printing\")", "file:///h/app.hlp" },
        { "app.hlp", "=IDH_PRINT", "JI(\"app.hlp\",\"IDH_PRINT\")", "file:///h/app.hlp" },
        { "guide.html", "=IDH_PRINT", "JI(\"guide.html\",\"IDH_PRINT\")", "file:///h/guide.html#IDH_PRINT" },
        { "Guide.HTM", "two words", "JK(\"Guide.HTM\",\"two words\")", "file:///h/Guide.HTM#two%20words" },
        { "my guide.html", "a#b?c", "JK(\"my guide.html\",\"a#b?c\")", "file:///h/my%20guide.html#a%23b%3Fc" },
        { "x.html", "=", "JI(\"x.html\",\"\")", "file:///h/x.html" },
        { "100%.pdf", "Intro", "JK(\"100%.pdf\",\"Intro\")", "file:///h/100%25.pdf" },
    };
    for (MacroCase const& row : cases) {
        EXPECT_EQ(HelpMacro(row.file, row.topic), row.macro) << row.file;
        EXPECT_EQ(HelpAddress(std::string("/h/") + row.file, row.topic), row.address) << row.file;
    }
}

TEST(HelpFiles, OnlyAnExistingFileGoesToTheViewerAndMissingArgumentsAreError2)
{
    TestRuntime test;
    test.fileSystem.files["/s/guide.html"] = "<html/>";
    RunText(test, "WINHELP guide.html,=intro\n%A = @OK()\nWINHELP nowhere.hlp,Printing\n%B = @OK()\nWINHELP guide.html\n");
    ASSERT_EQ(test.programStarter.requests.size(), 1u);
    EXPECT_EQ(test.programStarter.requests[0].file, "file:///s/guide.html#intro");
    EXPECT_EQ(test.programStarter.requests[0].verb, ProgramVerb::Open);
    EXPECT_EQ(test.runtime.VariableTable[VariableA].Text(), "1");
    EXPECT_EQ(test.runtime.VariableTable[VariableA + 1].Text(), "");
    EXPECT_EQ(test.userInterface.boxes.back().text, "Run time error   2\rat line   5");
    EXPECT_EQ(test.programStarter.requests.size(), 1u);
}

TEST(HelpFiles, AViewerThatDoesNotStartClearsTheFlag)
{
    TestRuntime test;
    test.programStarter.startable = false;
    test.fileSystem.files["/s/app.hlp"] = "";
    RunText(test, "WINHELP app.hlp,Printing\n%A = @OK()\n");
    EXPECT_EQ(test.programStarter.requests.size(), 1u);
    EXPECT_EQ(test.runtime.VariableTable[VariableA].Text(), "");
}

struct ExitCase {
    char const* line;
    std::vector<PowerAction> requests;
};

TEST(ExitSystem, WordsPickPowerOffOrRebootAndOtherPlacesAskNothing)
{
    ExitCase const cases[] = {
        { "EXITWIN", { PowerAction::PowerOff } },
        { "EXITWIN shutdown", { PowerAction::PowerOff } },
        { "EXITWIN SHUT", { PowerAction::PowerOff } },
        { "EXITWIN PowerOff", { PowerAction::PowerOff } },
        { "EXITWIN power off", { PowerAction::PowerOff } },
        { "EXITWIN reboot", { PowerAction::Reboot } },
        { "EXITWIN down", {} },
        { "EXITWIN OFF", {} },
        { "EXITWIN boot", {} },
    };
    for (ExitCase const& row : cases) {
        TestRuntime test;
        RunText(test, std::string(row.line) + "\n%A = goes on\n");
        EXPECT_EQ(test.power.requests, row.requests) << row.line;
        EXPECT_EQ(test.runtime.VariableTable[VariableA].Text(), "goes on") << row.line;
    }
}

// A build without the sound and D-Bus modules: the stand-ins answer, and the script goes on.
TEST(BuildWithoutModules, PlayBeepsMciOpensNothingAndExitWinAsksNothing)
{
    TestRuntime test;
    FallbackAudioOutput silent;
    LazyPort<AudioOutput> audio(silent, nullptr);
    FallbackPowerControl absent;
    LazyPort<PowerControl> power(absent, nullptr);
    Ports ports { test.userInterface, test.fileSystem, test.fileManager, test.console, test.processControl, test.systemFacts, test.clock,
        test.registry, test.programStarter, test.conversationsPort, audio, power, test.windowsPort, test.extensions };
    Runtime runtime(ports, test.builtins, test.automation, BuiltinHooks());
    test.fileSystem.files["/s/t.vel"] = "PLAY /s/t.vel,WAIT\nEXITWIN\n%A = @MCI(open /s/t.vel alias t)|@OK()\n";
    EXPECT_EQ(RunScript(runtime, { "/s/t.vel", {} }), ExitCodeNormal);
    EXPECT_EQ(test.userInterface.beeps, 1);
    EXPECT_EQ(runtime.VariableTable[VariableA].Text(), "The file cannot be opened, or it holds no sound that can be played here.|");
}

// A sound module that cannot be loaded is reported, not passed over in silence.
TEST(BuildWithoutModules, AModuleThatFailsToLoadEndsTheRunWithExitCode4)
{
    TestRuntime test;
    FallbackAudioOutput silent;
    LazyPort<AudioOutput> audio(silent, []() -> std::unique_ptr<AudioOutput> { throw PortUnavailable { "velmora-sound.so: missing" }; });
    Ports ports { test.userInterface, test.fileSystem, test.fileManager, test.console, test.processControl, test.systemFacts, test.clock,
        test.registry, test.programStarter, test.conversationsPort, audio, test.powerPort, test.windowsPort, test.extensions };
    Runtime runtime(ports, test.builtins, test.automation, BuiltinHooks());
    test.fileSystem.files["/s/t.vel"] = "PLAY ding.wav\n%A = not reached\n";
    EXPECT_EQ(RunScript(runtime, { "/s/t.vel", {} }), ExitCodeNoDisplay);
    EXPECT_EQ(runtime.VariableTable[VariableA].Text(), "");
    EXPECT_EQ(test.userInterface.beeps, 0);
}

}
}
