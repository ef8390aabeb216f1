#include "ReadingComparison.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct TrickyLine {
    char const* line;
    std::vector<std::string> arguments;  // as both readings give them, up to a call
};

// Lines whose reading is easy to get wrong. The reader (which the parsed lines and --check
// share) and the textual scanner must give each the same arguments; %A holds x,"y", %B is
// empty, %C holds @CR(), %D holds %A, %E holds 50%, %1 holds p1, %2 is empty.
TEST(ArgumentReader, ReadsTrickyLinesAsTheScannerDoes)
{
    TrickyLine const cases[] = {
        { "CMD Done, 42 files copied", { "Done", "42 files copied" } },
        { "CMD \"a,b\"c,d", { "a,bc", "d" } },
        { "CMD ab\"c,d\"ef", { "abc,def" } },
        { "CMD \"\",x", { "", "x" } },
        { "CMD a\"b", { "ab" } },
        { "CMD \"unclosed, %A @X(", { "unclosed, %A @X(" } },
        { "CMD   lead,trail  ", { "lead", "trail  " } },
        { "CMD    ", { " " } },
        { "CMD a,", { "a" } },
        { "CMD a,,b", { "a", "", "b" } },
        { "CMD x%Ay", { "xx,\"y\"y" } },
        { "CMD %Cz,%D", { "@CR()z", "%A" } },
        { "CMD <%B%B>,z", { "<>", "z" } },
        { "CMD %NAME", { "vnAME" } },
        { "CMD %a = 5", { "x,\"y\" = 5" } },
        { "CMD 50%,x%", { "50%", "x%" } },
        { "CMD %%A", { "%x,\"y\"" } },
        { "CMD %", { "%" } },
        { "CMD %0|%1|%2|", { "/run/tool.vel|p1||" } },
        { "CMD \"%A\",\"@X()\"", { "%A", "@X()" } },
        { "CMD a)b,c", { "a)b", "c" } },
        { "CMD CREATE,x,-1,-1,100,100,BUTTON(a)", { "CREATE", "x", "-1", "-1", "100", "100", "BUTTON(a)" } },
        { "CMD \"-x\", -", { "-x", "-" } },
        { "CMD 0.2", { "0.2" } },
        // "@" with no "(" before the line's last character stays as text (error 8).
        { "CMD a@b,c", { "a@b,c" } },
        { "CMD @(", { "@(" } },
        { "CMD x,@", { "x", "@" } },
        // A call ends the comparison: what it leaves depends on its function.
        { "CMD pre,@UPPER(a,b),post", { "pre" } },
        { "CMD \"@UPPER(\",@LEN(x", { "@UPPER(" } },
    };
    for (TrickyLine const& tricky : cases) {
        testing::LineReading reading = testing::CompareReadings(tricky.line, 3);
        EXPECT_FALSE(reading.disagreement) << tricky.line << ": " << reading.disagreement.value_or("");
        EXPECT_EQ(reading.arguments, tricky.arguments) << tricky.line;
    }
}

// What the reader tells about a line's calls and flaws, in order.
class Recorder final : public ArgumentListener {
public:
    void Text(std::size_t, std::string_view text, bool quoted) override { events += quoted ? "\"" + std::string(text) + "\"" : std::string(text); }
    void Variable(std::size_t at, char name) override { events += "[%" + std::string(1, name) + "@" + std::to_string(at) + "]"; }
    bool CallOpens(std::size_t, std::string_view rawName) override
    {
        events += "[call " + std::string(rawName) + "]";
        return true;
    }
    void CallArgument() override { events += "[arg]"; }
    void CallCloses() override { events += "[close]"; }
    bool Flaw(std::size_t at, ArgumentFlaw flaw) override
    {
        char const* names[] = { "unclosed quote", "no parenthesis", "not closed", "parenthesis", "too deep" };
        events += "[" + std::string(names[static_cast<int>(flaw)]) + "@" + std::to_string(at) + "]";
        return true;
    }

    std::string events;
};

TEST(ArgumentReader, TellsCallsAndFlawsWhereTheyAre)
{
    struct Case {
        char const* line;
        char const* events;
    };
    Case const cases[] = {
        { "X @UPPER(a, b)c", "[call UPPER][arg]a[arg]b[close]c" },
        { "X @LEN(@UPPER(%Ab))", "[call LEN][arg][call UPPER][arg][%A@14]b[close][close]" },
        { "X @LEN(()", "[call LEN][arg][parenthesis@7]([close]" },
        { "X @LEN(abc", "[call LEN][arg]ab[not closed@9][close]" },
        { "X @LEN(ab,", "[call LEN][arg]ab[not closed@9][close]" },
        { "X @LEN(\"a,b", "[call LEN][arg][unclosed quote@7]\"a,b\"[close]" },
        { "X @UPPER(@LEN(x", "[call UPPER][arg][call LEN][arg][not closed@14][close][close]" },
        { "X a@b", "a[no parenthesis@3]@b" },
        { "X @ (a)", "[call  ][arg]a[close]" },
        { "X \"@LEN(\"%", "\"@LEN(\"%" },
    };
    for (Case const& testCase : cases) {
        Recorder recorder;
        ArgumentReader reader(testCase.line, recorder);
        std::size_t position = 1;
        EXPECT_TRUE(reader.Argument(position)) << testCase.line;
        EXPECT_EQ(recorder.events, testCase.events) << testCase.line;
    }
}

}
}
