#include "host/CommandLine.h"
#include "interp/ScriptText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitScriptText, AcceptsEveryLineEnd)
{
    EXPECT_EQ(SplitScriptText("a\nb\n"), (Lines { "a", "b" }));
    EXPECT_EQ(SplitScriptText("a\r\nb\r\n"), (Lines { "a", "b" }));
    EXPECT_EQ(SplitScriptText("a\rb"), (Lines { "a", "b" }));
    EXPECT_EQ(SplitScriptText("a\n\nb"), (Lines { "a", "", "b" }));
    EXPECT_EQ(SplitScriptText("a\n\r\nb"), (Lines { "a", "", "b" }));
    EXPECT_EQ(SplitScriptText("a\r\r\n"), (Lines { "a", "" }));
    EXPECT_EQ(SplitScriptText("\n"), (Lines { "" }));
    EXPECT_EQ(SplitScriptText(""), (Lines {}));
    EXPECT_EQ(SplitScriptText("#!/usr/bin/env velmora\nINFO x"), (Lines { "", "INFO x" }));
    EXPECT_EQ(SplitScriptText("INFO x\n#!not first"), (Lines { "INFO x", "#!not first" }));
    EXPECT_EQ(SplitScriptText(std::string("a\0b\n", 4)), (Lines { std::string("a\0b", 3) }));
    // A byte-order mark is skipped at the start only; the "#!" line after it still counts.
    EXPECT_EQ(SplitScriptText("\xEF\xBB\xBFINFO x\r\n"), (Lines { "INFO x" }));
    EXPECT_EQ(SplitScriptText("\xEF\xBB\xBF#!/usr/bin/env velmora\nINFO x"), (Lines { "", "INFO x" }));
    EXPECT_EQ(SplitScriptText("INFO \xEF\xBB\xBFx"), (Lines { "INFO \xEF\xBB\xBFx" }));
    EXPECT_EQ(SplitScriptText("\xEF\xBB\xBF"), (Lines {}));
}

TEST(CommandLine, OptionsOnlyBeforeTheScript)
{
    CommandLineOptions options = ParseCommandLine({ "--headless", "--robot", "plan", "--transcript=out", "s.vel", "--help", "two words" });
    EXPECT_TRUE(options.error.empty());
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.robotPath, "plan");
    EXPECT_EQ(options.transcriptPath, "out");
    EXPECT_EQ(options.scriptPath, "s.vel");
    EXPECT_EQ(options.parameters, (Lines { "--help", "two words" }));
    EXPECT_FALSE(options.help);

    EXPECT_EQ(ParseCommandLine({ "--", "--odd-name.vel" }).scriptPath, "--odd-name.vel");
    EXPECT_TRUE(ParseCommandLine({ "--version" }).version);
    EXPECT_TRUE(ParseCommandLine({}).scriptPath.empty());
    EXPECT_FALSE(ParseCommandLine({ "--bogus" }).error.empty());
    EXPECT_FALSE(ParseCommandLine({ "--robot" }).error.empty());

    // -h is --help; "-" is a script (standard input), and after it -h is the script's.
    EXPECT_TRUE(ParseCommandLine({ "--headless", "-h" }).help);
    CommandLineOptions piped = ParseCommandLine({ "-", "-h" });
    EXPECT_FALSE(piped.help);
    EXPECT_EQ(piped.scriptPath, "-");
    EXPECT_EQ(piped.parameters, (Lines { "-h" }));
}

TEST(CommandLine, CheckTakesEveryScriptAndTraceAnOptionalFile)
{
    CommandLineOptions check = ParseCommandLine({ "--check", "a.vel", "b.vel" });
    EXPECT_TRUE(check.check);
    EXPECT_EQ(check.scriptPath, "a.vel");
    EXPECT_EQ(check.parameters, (Lines { "b.vel" }));
    EXPECT_FALSE(ParseCommandLine({ "--check" }).error.empty());

    CommandLineOptions toStandardError = ParseCommandLine({ "--trace", "s.vel" });
    EXPECT_TRUE(toStandardError.trace);
    EXPECT_FALSE(toStandardError.tracePath);
    EXPECT_EQ(toStandardError.scriptPath, "s.vel");
    CommandLineOptions toFile = ParseCommandLine({ "--trace=run.trace", "s.vel" });
    EXPECT_EQ(toFile.tracePath, "run.trace");
    EXPECT_EQ(toFile.scriptPath, "s.vel");
}

TEST(CommandLine, TheRuntimesOwnNamesReadOptionsAnyOtherNameIsAPackedProgram)
{
    for (char const* name : { "velmora", "/usr/bin/velmora", "QZRUN.EXE", "qzrun", "./QzRun", "VELMORA.exe" })
        EXPECT_TRUE(IsRuntimeName(name)) << name;
    for (char const* name : { "greet", "velmora-pack", "qzrun.sh", "/opt/velmora/tool", "xvelmora", "" })
        EXPECT_FALSE(IsRuntimeName(name)) << name;

    CommandLineOptions runtime = ReadCommandLine("/usr/bin/velmora", { "--headless", "s.vel", "a" });
    EXPECT_FALSE(runtime.packedProgram);
    EXPECT_TRUE(runtime.headless);
    EXPECT_EQ(runtime.scriptPath, "s.vel");

    CommandLineOptions packed = ReadCommandLine("./greet", { "--headless", "--help", "two words" });
    EXPECT_TRUE(packed.packedProgram);
    EXPECT_FALSE(packed.headless);
    EXPECT_FALSE(packed.help);
    EXPECT_TRUE(packed.scriptPath.empty());
    EXPECT_EQ(packed.parameters, (Lines { "--headless", "--help", "two words" }));
}

}
}
