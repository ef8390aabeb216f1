#include "TestRuntime.h"

#include "host/RunCycle.h"
#include "settings/IniState.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace velmora {
namespace {

using testing::TestRuntime;

class ThrowingLibrary final : public FunctionLibrary {
public:
    FunctionHandle Find(std::string_view name) const override { return name == "BOOM" ? this : nullptr; }
    bool Call(Runtime&, FunctionHandle) override { throw std::runtime_error("boom"); }
};

TEST(RunScript, AnExceptionFromAHandlerEndsTheRunWithTheUnexpectedErrorBox)
{
    ThrowingLibrary library;
    TestRuntime test(&library);
    test.fileSystem.files["/scripts/boom.vel"] = "REM first\nINFO @BOOM()\nINFO never\n";
    EXPECT_EQ(RunScript(test.runtime, { "/scripts/boom.vel", {} }), ExitCodeScriptError);
    ASSERT_EQ(test.userInterface.boxes.size(), 1u);
    EXPECT_EQ(test.userInterface.boxes[0].text, "Unexpected error\rat line   1");
    // The box counts lines from 0 here; the diagnostic names the line as an editor does.
    EXPECT_EQ(test.console.lines, (std::vector<std::string> { "/scripts/boom.vel:2: unexpected error: boom: INFO @BOOM()" }));
    EXPECT_EQ(test.userInterface.boxes[0].icon, MessageBoxIcon::Exclamation);
    EXPECT_TRUE(test.runtime.ScriptFinished);
    EXPECT_TRUE(test.runtime.ScriptStore.empty());
}

TEST(RunScript, TheExitCodeSaysHowTheRunEnded)
{
    struct Case {
        char const* script;
        int exitCode;
        char const* diagnostic;  // the one line on standard error, if any
    };
    Case const cases[] = {
        { "INFO fine\n", ExitCodeNormal, nullptr },
        { "REM a\n  FOO bar\nINFO never\n", ExitCodeScriptError, "/s/t.vel:2: error 1: unknown command:   FOO bar" },
        { "GOTO Nowhere\n", ExitCodeScriptError, "/s/t.vel:1: error 12: no such label (no label :Nowhere): GOTO Nowhere" },
        { "%A = @CHR\n", ExitCodeScriptError, "/s/t.vel:1: error 8: a function name needs \"(\" after it on the same line: %A = @CHR" },
        { "\xEF\xBB\xBFREM\n\xE9t\xE9\n", ExitCodeScriptError, "/s/t.vel:2: error 1: unknown command: \xC3\xA9t\xC3\xA9" },
        { "OPTION ERRORTRAP,Caught\nFOO\n:Caught\nSTOP\n", ExitCodeNormal, nullptr },
        { "STOP 7\nINFO never\n", 7, nullptr },
        { "STOP 0\n", 0, nullptr },
        { "STOP 255\n", 255, nullptr },
        { "%R = 42\nSTOP %R\n", 42, nullptr },
        { "STOP  9\n", 9, nullptr },
        // Anything else STOP is given is ignored, as the language always did.
        { "STOP 256\n", ExitCodeNormal, nullptr },
        { "STOP -1\n", ExitCodeNormal, nullptr },
        { "STOP 3.5\n", ExitCodeNormal, nullptr },
        { "STOP now\n", ExitCodeNormal, nullptr },
        { "STOP @NOSUCH(\n", ExitCodeNormal, nullptr },
        { "GOSUB Sub\nSTOP 5\n:Sub\nEXIT\n", 5, nullptr },
    };
    for (Case const& testCase : cases) {
        TestRuntime test;
        test.fileSystem.files["/s/t.vel"] = testCase.script;
        EXPECT_EQ(RunScript(test.runtime, { "/s/t.vel", {} }), testCase.exitCode) << testCase.script;
        std::vector<std::string> expected;
        if (testCase.diagnostic)
            expected.emplace_back(testCase.diagnostic);
        EXPECT_EQ(test.console.lines, expected) << testCase.script;
        // The error box is still shown; STOP shows none.
        bool errorBox = testCase.exitCode == ExitCodeScriptError;
        EXPECT_EQ(!test.userInterface.boxes.empty() && test.userInterface.boxes.back().text.starts_with("Run time error"), errorBox) << testCase.script;
    }
}

TEST(RunScript, AScriptThatCannotBeOpenedIsWarnedOfAndNamedOnStandardError)
{
    TestRuntime test;
    test.fileSystem.files["/s/binary"] = std::string("MZ\0\0", 4);
    struct Case {
        char const* path;
        char const* warning;
        char const* diagnostic;
    } const cases[] = {
        { "/s/missing.vel", "Cannot open EXE file.", "velmora: cannot open script /s/missing.vel: No such file or directory" },
        { "/s/binary", "Exe is corrupt.", "velmora: /s/binary holds no script" },
    };
    for (auto const& testCase : cases) {
        test.userInterface.boxes.clear();
        test.console.lines.clear();
        EXPECT_EQ(RunScript(test.runtime, { testCase.path, {} }), ExitCodeUsage) << testCase.path;
        ASSERT_EQ(test.userInterface.boxes.size(), 1u) << testCase.path;
        EXPECT_EQ(test.userInterface.boxes[0].text, testCase.warning);
        EXPECT_EQ(test.console.lines, (std::vector<std::string> { testCase.diagnostic }));
    }
}

TEST(RunScript, FromATerminalAScriptThatCannotBeOpenedIsNamedOnStandardErrorWithoutABox)
{
    TestRuntime test;
    test.console.terminal = true;
    test.fileSystem.files["/s/binary"] = std::string("MZ\0\0", 4);
    for (char const* path : { "/s/missing.vel", "/s/binary" }) {
        test.userInterface.boxes.clear();
        test.console.lines.clear();
        EXPECT_EQ(RunScript(test.runtime, { path, {} }), ExitCodeUsage) << path;
        EXPECT_TRUE(test.userInterface.boxes.empty()) << path;
        ASSERT_EQ(test.console.lines.size(), 1u) << path;
    }
    EXPECT_EQ(test.console.lines[0], "velmora: /s/binary holds no script");
    // A packed program keeps its box: it is double-clicked as often as typed.
    test.console.lines.clear();
    EXPECT_EQ(RunScript(test.runtime, RunRequest::PackedProgram("/s/tool", {}, "/s/binary")), ExitCodeUsage);
    ASSERT_EQ(test.userInterface.boxes.size(), 1u);
    EXPECT_EQ(test.userInterface.boxes[0].text, "Exe is corrupt.");
}

TEST(RunScript, StandardInputIsAScriptLikeAnyOther)
{
    TestRuntime test;
    test.fileSystem.streams["-"] = "\xEF\xBB\xBF%A = %1\r\nINFO [%A]\n";
    EXPECT_EQ(RunScript(test.runtime, { "-", { "given" } }), ExitCodeNormal);
    ASSERT_EQ(test.userInterface.boxes.size(), 1u);
    EXPECT_EQ(test.userInterface.boxes[0].text, "[given]");
    // A stream has no icon beside it.
    EXPECT_EQ(test.userInterface.icon, std::nullopt);
    test.fileSystem.streams["-"] = std::string("INFO \0", 6);
    EXPECT_EQ(RunScript(test.runtime, { "-", {} }), ExitCodeUsage);
    EXPECT_EQ(test.console.lines.back(), "velmora: - holds no script");
}

TEST(RunScript, SetsThePathsAndTheResetValues)
{
    TestRuntime test;
    test.fileSystem.files["/scripts/my.tool.vel"] = "STOP\n";
    test.fileSystem.files["QZ16.INI"] = "";
    EXPECT_EQ(RunScript(test.runtime, { "/scripts/my.tool.vel", { "a", "b" } }), ExitCodeNormal);
    EXPECT_EQ(test.runtime.ScriptExePath, "/scripts/my.tool.vel");
    EXPECT_EQ(test.runtime.ScriptDirectory, "/scripts/");
    EXPECT_EQ(test.runtime.SavedPositionKey, "UserScripts\\my");
    EXPECT_EQ(IniStateOf(test.runtime).sectionPrefix, "Program\\my");
    // A QZ16.INI in the current folder wins over one beside the script.
    EXPECT_EQ(IniStateOf(test.runtime).fileName, "/work/QZ16.INI");
    EXPECT_EQ(test.runtime.VariableTable[0].Text(), "a");
    EXPECT_EQ(test.runtime.VariableTable[1].Text(), "b");
    EXPECT_EQ(test.runtime.AppTitle, "Velmora");
}

TEST(RunScript, ANameWithoutADotCountsWhole)
{
    TestRuntime test;
    test.fileSystem.files["/work/tool"] = "STOP\n";
    RunScript(test.runtime, { "tool", {} });
    EXPECT_EQ(test.runtime.ScriptDirectory, "/work/");
    EXPECT_EQ(test.runtime.SavedPositionKey, "UserScripts\\tool");
    EXPECT_EQ(IniStateOf(test.runtime).sectionPrefix, "Program\\tool");
    EXPECT_EQ(IniStateOf(test.runtime).fileName, "/work/QZ16.INI");
}

TEST(RunScript, APackedProgramTakesParameter1ForTheIniSections)
{
    struct Case {
        std::vector<std::string> parameters;
        std::string prefix;
    } const cases[] = {
        { { "data.txt", "x" }, "Program\\data" },
        { { "hello" }, "Program\\" },
        { {}, "Program\\" },
    };
    for (Case const& test : cases) {
        TestRuntime run;
        RunScript(run.runtime, RunRequest::PackedProgram("/opt/apps/my.tool", test.parameters, "/proc/self/exe"));
        EXPECT_FALSE(run.runtime.StandAloneMode);
        EXPECT_EQ(IniStateOf(run.runtime).sectionPrefix, test.prefix);
        EXPECT_EQ(run.runtime.ScriptExePath, "/opt/apps/my.tool");
        EXPECT_EQ(run.runtime.SavedPositionKey, "UserScripts\\my");
        EXPECT_EQ(run.runtime.VariableTable[0].Text(), test.parameters.empty() ? "" : test.parameters[0]);
    }
}

}
}
