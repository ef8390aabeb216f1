#include "interp/FunctionEntry.h"
#include "interp/Commands.h"
#include "interp/KeywordTable.h"
#include "interp/ScriptAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(KeywordPosition, FindsTheFirstOccurrenceOfTheUpperCasedWord)
{
    EXPECT_EQ(KeywordPosition("GOSUBGOTOIFINFO", "go"), 1);
    EXPECT_EQ(KeywordPosition("GOSUBGOTOIFINFO", "GOT"), 6);
    EXPECT_EQ(KeywordPosition("GOSUBGOTOIFINFO", "F"), 11);
    EXPECT_EQ(KeywordPosition("GOSUBGOTOIFINFO", "FINFO"), 11);
    EXPECT_EQ(KeywordPosition("GOSUBGOTOIFINFO", "X"), 0);
    EXPECT_EQ(KeywordPosition("GOSUBGOTOIFINFO", ""), 0);
    EXPECT_EQ(KeywordPosition("ABC", "ABCD"), 0);
    // Only a-z change case.
    EXPECT_EQ(KeywordPosition("\xC9T\xE9", "\xE9"), 3);
}

// Positions are worked out by the compiler from the first occurrence of each name.
static_assert(KeywordAt("GOSUBGOTOIFINFO", "GOTO") == 6);
static_assert(KeywordAt("GOSUBGOTOIFINFO", "IF") == 10);
static_assert(KeywordAt("SHIFTITLEUNTIL", "TITLE") == 5);

struct TestRow {
    std::string_view name;
    int position { 0 };
};
constexpr TestRow TestRows[] = { { "DELETE" }, { "ADD" }, { "CLEAR" } };
constexpr auto Placed = PlacedRows<TestRow>("ADDELETECLEAR", TestRows);
static_assert(Placed[0].position == 3 && Placed[1].position == 1 && Placed[2].position == 9);

TEST(KeywordTableOf, FindsTheRowWhosePositionTheWordLandsOn)
{
    constexpr KeywordTableOf<TestRow> table { "ADDELETECLEAR", Placed };
    struct Case {
        char const* word;
        char const* row;  // null: no row
    };
    Case const cases[] = {
        { "ADD", "ADD" },
        { "A", "ADD" },
        { "del", "DELETE" },
        { "DELETE", "DELETE" },
        { "DE", "DELETE" },
        { "DD", nullptr },  // lands inside ADD
        { "CL", "CLEAR" },
        { "LEAR", nullptr },
        { "", nullptr },
    };
    for (auto const& testCase : cases) {
        TestRow const* row = table.Find(testCase.word);
        if (testCase.row) {
            ASSERT_NE(row, nullptr) << testCase.word;
            EXPECT_EQ(row->name, testCase.row) << testCase.word;
        } else {
            EXPECT_EQ(row, nullptr) << testCase.word;
        }
    }
}

TEST(FindFunction, EveryFunctionNameSelectsItsOwnRow)
{
    std::vector<FunctionEntry const*> functions = AllFunctions();
    // A row lost from the tables would otherwise go unnoticed here.
    EXPECT_EQ(functions.size(), 84u);
    for (FunctionEntry const* row : functions) {
        std::string name(row->name);
        FunctionEntry const* function = FindFunction(name);
        ASSERT_NE(function, nullptr) << name;
        EXPECT_EQ(function, row) << name;
    }
    struct Case {
        char const* word;
        char const* function;  // null: not recognised
    };
    Case const cases[] = {
        { "SUB", "SUBSTR" },
        { "STR", "STRDEL" },
        { "RINFO", nullptr },
        { "FIL", "FILE" },
        { "W", "WINEXISTS" },
        { "WINE", "WINEXISTS" },
        { "VER", "VERINFO" },
        { "WIN", "WINEXISTS" },
    };
    for (auto const& testCase : cases) {
        FunctionEntry const* function = FindFunction(testCase.word);
        if (testCase.function) {
            ASSERT_NE(function, nullptr) << testCase.word;
            EXPECT_EQ(function->name, testCase.function) << testCase.word;
        } else {
            EXPECT_EQ(function, nullptr) << testCase.word << " found " << function->name;
        }
    }
}

struct CommandCase {
    char const* word;
    char const* command;  // null: not recognised
};

TEST(FindCommand, AcceptsWordsThatLandOnAListedPosition)
{
    CommandCase const cases[] = {
        { "GO", "GOSUB" },
        { "GOT", "GOTO" },
        { "DI", "DIALOG" },
        { "INF", "INFO" },
        { "RE", "REGISTRY" },
        { "E", "ELSE" },
        { "S", "SHIFT" },
        { "FI", nullptr },
        { "F", nullptr },
        { "INFO,", nullptr },
        { "EN", "END" },
        { "EXITWIN", "EXITWIN" },
        { "EXI", "EXIT" },
        { "RUNH", "RUNH" },
        { "RUN", "RUN" },
        { "WARN", "WARN" },
        { "WA", "WAIT" },
        { "TITLE", "TITLE" },
        { "ITLE", nullptr },
        { "BREAK", "BREAK" },
        { "1", nullptr },
        { "@CR()", nullptr },
        { "\xC0", nullptr },
        { "FILE", "FILE" },
        { "LINK", "LINK" },
        { "STOP", "STOP" },
        { "OPTION", "OPTION" },
    };
    for (auto const& testCase : cases) {
        CommandEntry const* command = FindCommand(testCase.word);
        if (testCase.command) {
            ASSERT_NE(command, nullptr) << testCase.word;
            EXPECT_EQ(command->name, testCase.command) << testCase.word;
        } else {
            EXPECT_EQ(command, nullptr) << testCase.word << " found " << command->name;
        }
    }
}

TEST(BlockWordClass, ReadsTheFirstWordWithoutTheLastCharacter)
{
    struct Case {
        char const* line;
        BlockWord word;
    };
    Case const cases[] = {
        { "IF x", BlockWord::If },
        { "IF", BlockWord::If },
        { "IFX", BlockWord::If },
        { "  if cond", BlockWord::If },
        { "ELSE", BlockWord::Else },
        { "ELSE junk", BlockWord::Else },
        { "END", BlockWord::End },
        { "end here", BlockWord::End },
        { "E", BlockWord::Other },
        { "EN", BlockWord::Else },
        { "ENDX", BlockWord::End },
        { "INFO x", BlockWord::Other },
        { "", BlockWord::Other },
        { "   ", BlockWord::Other },
        { "GOTO x", BlockWord::Other },
        { ":IF", BlockWord::Other },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(BlockWordClass(testCase.line), testCase.word) << '"' << testCase.line << '"';
}

TEST(ClassifyLine, FindsTheCommandWordOrSkipsTheLine)
{
    struct Case {
        char const* line;
        LineKind kind;
        char const* word;
        int scanPosition;
    };
    Case const cases[] = {
        { "", LineKind::Inert, "", 1 },
        { ":LABEL", LineKind::Inert, "", 1 },
        { "X", LineKind::Inert, "", 1 },
        { "   X", LineKind::Inert, "", 1 },
        { "    ", LineKind::Inert, "", 1 },
        { "\rINFO", LineKind::Inert, "\rINFO", 6 },
        { "  info Hi", LineKind::Command, "INFO", 7 },
        { "INFO", LineKind::Command, "INFO", 5 },
        { "\tINFO x", LineKind::Unrecognised, "\tINFO", 6 },
        { " :START", LineKind::Unrecognised, ":START", 8 },
        { "INFO,x", LineKind::Unrecognised, "INFO,X", 7 },
        { "%a = 1", LineKind::Assignment, "%A", 3 },
        { "%A=1", LineKind::Assignment, "%A=1", 5 },
    };
    for (auto const& testCase : cases) {
        LineShape shape = ClassifyLine(testCase.line);
        EXPECT_EQ(shape.kind, testCase.kind) << '"' << testCase.line << '"';
        if (shape.kind != LineKind::Inert || !shape.commandWord.empty()) {
            EXPECT_EQ(shape.commandWord, testCase.word) << '"' << testCase.line << '"';
            EXPECT_EQ(shape.scanPosition, testCase.scanPosition) << '"' << testCase.line << '"';
        }
    }
}

TEST(ScriptAnalysis, LabelsMatchWholeLinesIgnoringCaseFirstOneWins)
{
    ScriptAnalysis analysis;
    analysis.Analyse({ "GOTO next", ":next", ":NEXT", ":Other ", ":A", ":a" });
    EXPECT_EQ(analysis.FindLabel("NEXT"), 1);
    EXPECT_EQ(analysis.FindLabel("next "), -1);
    EXPECT_EQ(analysis.FindLabel("Other"), -1);
    EXPECT_EQ(analysis.FindLabel("other "), 3);
    EXPECT_EQ(analysis.FindLabel("a"), 4);
    EXPECT_EQ(analysis.FindLabel(""), -1);
}

TEST(ScriptAnalysis, SkipTargetsFollowNesting)
{
    ScriptAnalysis analysis;
    analysis.Analyse({ "IF", "IF x", "ELSE", "END", "ELSE", "END", "IF y" });
    EXPECT_EQ(analysis.SkipTarget(0, true), 4);   // the nested ELSE is ignored
    EXPECT_EQ(analysis.SkipTarget(1, true), 2);
    EXPECT_EQ(analysis.SkipTarget(2, false), 3);
    EXPECT_EQ(analysis.SkipTarget(4, false), 5);
    EXPECT_EQ(analysis.SkipTarget(6, true), -1);
}

}
}
