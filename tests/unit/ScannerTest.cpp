#include "TestRuntime.h"

#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/Scanner.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::TestRuntime;

// Reads every argument of a command line; the scan starts on the blank after "CMD".
std::vector<std::string> Arguments(TestRuntime& test, std::string line)
{
    test.SetLine(std::move(line), 4);
    std::vector<std::string> arguments;
    while (test.runtime.ScanPos <= test.runtime.LineLength())
        arguments.push_back(NextArgument(test.runtime));
    return arguments;
}

struct ArgumentCase {
    char const* line;
    std::vector<std::string> arguments;
};

TEST(NextArgument, SplitsAndExpandsCommandArguments)
{
    ArgumentCase const cases[] = {
        { "CMD Hello, world", { "Hello", "world" } },
        { "CMD \"Hello, world\"", { "Hello, world" } },
        { "CMD ab\"c,d\"ef", { "abc,def" } },
        { "CMD \"\",x", { "", "x" } },
        { "CMD \"unclosed, still going", { "unclosed, still going" } },
        { "CMD a)b,c", { "a)b", "c" } },
        { "CMD   lead,trail  ", { "lead", "trail  " } },
        { "CMD x%Ay", { "xy" } },
        { "CMD 100%", { "100%" } },
        { "CMD 50% off", { "50% off" } },
        { "CMD %%", { "%%" } },
        { "CMD \"@CR(\"", { "@CR(" } },
        { "CMD \"%A\"", { "%A" } },
        { "CMD a,,b", { "a", "", "b" } },
        { "CMD a,", { "a" } },
    };
    for (auto const& testCase : cases) {
        TestRuntime test;
        EXPECT_EQ(Arguments(test, testCase.line), testCase.arguments) << testCase.line;
        EXPECT_EQ(test.runtime.ErrorCode, ErrorNone) << testCase.line;
    }
}

TEST(NextArgument, VariableValuesAreNeverScannedAgain)
{
    TestRuntime test;
    test.runtime.VariableTable[9].Assign("x,\"y\",%B,@CR()");  // %A
    test.runtime.VariableTable[10].Assign("never");             // %B
    EXPECT_EQ(Arguments(test, "CMD <%a>,second"), (std::vector<std::string> { "<x,\"y\",%B,@CR()>", "second" }));
}

TEST(NextArgument, ExpandsParametersAndTheScriptPath)
{
    TestRuntime test;
    test.runtime.VariableTable[0].Assign("one");
    test.runtime.VariableTable[8].Assign("nine");
    test.runtime.ScriptExePath = "/opt/tool.vel";
    EXPECT_EQ(Arguments(test, "CMD %1-%9-%0"), (std::vector<std::string> { "one-nine-/opt/tool.vel" }));
}

TEST(NextArgument, EmptyAtTheEndOfTheLine)
{
    TestRuntime test;
    test.SetLine("CMD", 4);
    EXPECT_EQ(NextArgument(test.runtime), "");
    EXPECT_EQ(NextArgument(test.runtime), "");
}

TEST(RequiredArgument, SetsErrorTwoForAnEmptyArgument)
{
    TestRuntime test;
    test.SetLine("CMD \"\"", 4);
    EXPECT_EQ(RequiredArgument(test.runtime), "");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorRequiredArgumentMissing);
}

TEST(ArgumentOrDefault, ReplacesOnlyAnEmptyArgument)
{
    TestRuntime test;
    test.SetLine("CMD ,x", 4);
    EXPECT_EQ(ArgumentOrDefault(test.runtime, "dflt"), "dflt");
    EXPECT_EQ(ArgumentOrDefault(test.runtime, "dflt"), "x");
}

TEST(ReadFourIntegers, EmptyGivesZeroAndTextGivesMinusOne)
{
    TestRuntime test;
    test.SetLine("CMD 10,,x", 4);
    FourIntegers result = ReadFourIntegers(test.runtime);
    EXPECT_EQ(result.values[0], 10);
    EXPECT_EQ(result.values[1], 0);
    EXPECT_EQ(result.values[2], -1);
    EXPECT_EQ(result.values[3], 0);
}

TEST(FunctionCall, SplicesTheResultAndKeepsUnreadArguments)
{
    struct Case {
        char const* line;
        std::vector<std::string> arguments;
        std::int32_t error;
    };
    Case const cases[] = {
        { "CMD a@CR()b", { "a\rb" }, ErrorNone },
        { "CMD @cr()", { "\r" }, ErrorNone },
        // CR reads one argument; the second stays in the line behind the result.
        { "CMD @CR(x,y)z", { "\ry)z" }, ErrorNone },
        // An unknown name loses "@NAME(" and keeps the unread rest.
        { "CMD @NOPE(a,b),c", { "a", "b)", "c" }, ErrorUnknownFunction },
        { "CMD @SC(x)", { "x)" }, ErrorUnknownFunction },
        // A blank belongs to the name.
        { "CMD @CR ()", { ")" }, ErrorUnknownFunction },
        { "CMD x@CR", { "x@CR" }, ErrorFunctionWithoutParenthesis },
        { "CMD @CR(", { "@CR(" }, ErrorFunctionWithoutParenthesis },
        { "CMD @", { "@" }, ErrorFunctionWithoutParenthesis },
        // The result of a call inside quotes is not evaluated.
        { "CMD \"@CR()\"", { "@CR()" }, ErrorNone },
    };
    for (auto const& testCase : cases) {
        TestRuntime test;
        EXPECT_EQ(Arguments(test, testCase.line), testCase.arguments) << testCase.line;
        EXPECT_EQ(test.runtime.ErrorCode, testCase.error) << testCase.line;
    }
}

// A stand-in library: ECHO returns its arguments joined, so argument scanning shows.
class EchoLibrary final : public FunctionLibrary {
public:
    FunctionHandle Find(std::string_view name) const override
    {
        if (name == "ECHO")
            return &echo;
        if (name == "COMMA")
            return &comma;
        return nullptr;
    }
    bool Call(Runtime& runtime, FunctionHandle function) override
    {
        if (function == &echo) {
            std::string result;
            for (int count = 0; count < arguments; ++count)
                AppendField(runtime, result, "<" + NextFunctionArgument(runtime) + ">");
            runtime.FunctionResult = result;
            return true;
        }
        NextFunctionArgument(runtime);
        runtime.FunctionResult = ",";
        return true;
    }
    int arguments { 2 };
    int const echo { 0 };
    int const comma { 0 };
};

TEST(NextFunctionArgument, ReadsUpToCommaOrParenthesis)
{
    struct Case {
        char const* line;
        int arguments;
        char const* result;
    };
    Case const cases[] = {
        { "CMD @ECHO(a,b)", 2, "<a>|<b>" },
        { "CMD @ECHO( a , b )", 2, "<a >|<b >" },
        { "CMD @ECHO(\"a,b\",\"c)\")", 2, "<a,b>|<c)>" },
        { "CMD @ECHO(a)", 3, "<a>|<>|<>" },
        { "CMD @ECHO(a,b,c)", 1, "<a>b" },
        { "CMD @ECHO(@COMMA()x,y)", 2, "<,x>|<y>" },
        { "CMD @ECHO(@ECHO(1,2),3)", 2, "<<1>|<2>>|<3>" },
        // Without its ")" the call loses the line's last character.
        { "CMD @ECHO(ab", 1, "<a>" },
        { "CMD @ECHO()", 1, "<>" },
    };
    for (auto const& testCase : cases) {
        EchoLibrary library;
        library.arguments = testCase.arguments;
        TestRuntime test(&library);
        test.SetLine(testCase.line, 4);
        EXPECT_EQ(NextArgument(test.runtime), testCase.result) << testCase.line;
        EXPECT_EQ(test.runtime.ErrorCode, ErrorNone) << testCase.line;
    }
}

TEST(IntegerFunctionArgument, ClearsTheSuccessFlagForText)
{
    TestRuntime test;
    test.SetLine("(12,x)", 1);
    EXPECT_EQ(IntegerFunctionArgument(test.runtime), 12);
    EXPECT_TRUE(test.runtime.SuccessFlag);
    EXPECT_EQ(IntegerFunctionArgument(test.runtime), NotNumeric);
    EXPECT_FALSE(test.runtime.SuccessFlag);
}

TEST(LookupSubKeyword, EmptyWordIsErrorTwo)
{
    TestRuntime test;
    EXPECT_EQ(LookupSubKeyword(test.runtime, "", "ABC"), -1);
    EXPECT_EQ(test.runtime.ErrorCode, ErrorRequiredArgumentMissing);
    test.runtime.ErrorCode = ErrorNone;
    EXPECT_EQ(LookupSubKeyword(test.runtime, "bc", "ABC"), 2);
    EXPECT_EQ(LookupSubKeyword(test.runtime, "x", "ABC"), 0);
}

TEST(ResolveFileName, PrefersAnExistingFileThenTheScriptFolder)
{
    TestRuntime test;
    test.fileSystem.files["here.ini"] = "";
    test.runtime.ScriptDirectory = "/scripts/";
    EXPECT_EQ(ResolveFileName(test.runtime, "here.ini"), "/work/here.ini");
    EXPECT_EQ(ResolveFileName(test.runtime, "there.ini"), "/scripts/there.ini");
    test.runtime.ScriptDirectory.clear();
    EXPECT_EQ(ResolveFileName(test.runtime, "there.ini"), "there.ini");
}

TEST(TextUpToNul, CutsAtTheFirstNul)
{
    EXPECT_EQ(TextUpToNul(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(TextUpToNul("abc"), "abc");
}

}
}
