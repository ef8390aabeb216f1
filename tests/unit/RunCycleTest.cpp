#include "TestRuntime.h"

#include "host/RunCycle.h"
#include "system/IniState.h"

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
    EXPECT_EQ(RunScript(test.runtime, { "/scripts/boom.vel", {} }), ExitCodeNormal);
    ASSERT_EQ(test.userInterface.boxes.size(), 1u);
    EXPECT_EQ(test.userInterface.boxes[0].text, "Unexpected error\rat line   1");
    EXPECT_EQ(test.userInterface.boxes[0].icon, MessageBoxIcon::Exclamation);
    EXPECT_TRUE(test.runtime.ScriptFinished);
    EXPECT_TRUE(test.runtime.ScriptStore.empty());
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
    EXPECT_EQ(test.runtime.VariableTable[0], "a");
    EXPECT_EQ(test.runtime.VariableTable[1], "b");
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
        EXPECT_EQ(run.runtime.VariableTable[0], test.parameters.empty() ? "" : test.parameters[0]);
    }
}

}
}
