#include "TestRuntime.h"

#include "interp/ErrorCodes.h"
#include "interp/MainLoop.h"
#include "interp/UnexpectedError.h"
#include "lists/ListState.h"
#include "lists/ScriptList.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::TestRuntime;
using Lines = std::vector<std::string>;

struct ListRun {
    explicit ListRun(Lines lines)
    {
        test.runtime.SetScript(std::move(lines));
        MainLoop(test.runtime);
    }
    Lines Items(int number) { return ScriptListsOf(test.runtime).at(static_cast<std::size_t>(number - 1))->Items(); }
    std::string Variable(char letter) { return test.runtime.VariableTable[static_cast<std::size_t>(9 + letter - 'A')].Text(); }
    TestRuntime test;
};

TEST(ScriptList, SortedListsKeepOrderAndDropEqualTextsIgnoringCase)
{
    ScriptList list(true);
    for (char const* item : { "b", "A", "a", "c", "B", "aa" })
        list.Add(item);
    EXPECT_EQ(list.Items(), (Lines { "A", "aa", "b", "c" }));
    list.Add("AA");
    list.Add("0");
    EXPECT_EQ(list.Items(), (Lines { "0", "A", "aa", "b", "c" }));
    EXPECT_THROW(list.Insert("x"), UnexpectedError);
    list.SetPosition(1);
    EXPECT_THROW(list.Put("x"), UnexpectedError);
}

TEST(ScriptList, FillingASortedListIsNotQuadratic)
{
    ScriptList list(true);
    for (int index = 0; index < 200000; ++index)
        list.Add(std::to_string((index * 7919) % 200003));
    EXPECT_EQ(list.Count(), 200000);
    EXPECT_EQ(list.Items().front(), "0");
}

struct ListCase {
    char const* name;
    Lines lines;
    int error;
    Lines items;  // of list 1 at the end
    int position;
};

TEST(ListCommand, SubCommandsAndTheirErrors)
{
    ListCase const cases[] = {
        { "ADD before CREATE", { "LIST 1,ADD,x" }, ErrorInvalidList, {}, -2 },
        { "list 0", { "LIST 0,CREATE" }, ErrorInvalidList, {}, -2 },
        { "list 10", { "LIST 10,CREATE" }, ErrorInvalidList, {}, -2 },
        { "CREATE twice", { "LIST 1,CREATE", "LIST 1,CREATE" }, ErrorInvalidList, {}, 0 },
        { "no sub-command", { "LIST 1,CREATE", "LIST 1" }, ErrorRequiredArgumentMissing, {}, 0 },
        { "LIST is no sub-command", { "LIST 1,CREATE", "LIST 1,LIST" }, ErrorInvalidList, {}, 0 },
        { "SEEK past the end", { "LIST 1,CREATE", "LIST 1,ADD,a", "LIST 1,SEEK,1" }, ErrorListIndexOutOfRange, { "a" }, 0 },
        { "SEEK to the last", { "LIST 1,CREATE", "LIST 1,ADD,a", "LIST 1,ADD,b", "LIST 1,SEEK,1" }, 0, { "a", "b" }, 1 },
        { "DELETE the last item", { "LIST 1,CREATE", "LIST 1,ADD,a", "LIST 1,ADD,b", "LIST 1,ADD,c", "LIST 1,SEEK,2", "LIST 1,DELETE" }, 0, { "a", "b" }, 1 },
        { "DELETE the first item", { "LIST 1,CREATE", "LIST 1,ADD,a", "LIST 1,ADD,b", "LIST 1,ADD,c", "LIST 1,DELETE" }, 0, { "b", "c" }, 0 },
        { "DELETE with no item", { "LIST 1,CREATE", "LIST 1,DELETE" }, ErrorListIndexOutOfRange, {}, 0 },
        { "INSERT at 0", { "LIST 1,CREATE", "LIST 1,ADD,a", "LIST 1,INSERT,x" }, 0, { "x", "a" }, 0 },
        { "PUT on an empty list adds", { "LIST 1,CREATE", "LIST 1,PUT,x" }, 0, { "x" }, 0 },
        { "PUT replaces", { "LIST 1,CREATE", "LIST 1,ADD,a", "LIST 1,PUT,x" }, 0, { "x" }, 0 },
        { "ASSIGN to itself empties", { "LIST 1,CREATE", "LIST 1,ADD,a", "LIST 1,ASSIGN,1" }, 0, {}, 0 },
        { "ASSIGN from a list that is no list", { "LIST 1,CREATE", "LIST 1,ASSIGN,x" }, ErrorInvalidList, {}, 0 },
        { "ASSIGN keeps the source's position",
            { "LIST 2,CREATE", "LIST 2,ADD,p", "LIST 2,ADD,q", "LIST 2,SEEK,1", "LIST 1,CREATE", "LIST 1,ASSIGN,2", "%A = @INDEX(2)" }, 0, { "p", "q" }, 0 },
        { "LOADTEXT", { "LIST 1,CREATE", "LIST 1,LOADTEXT", "\"alpha", "\"beta\"", "%A = @COUNT(1)" }, 0, { "alpha", "beta\"" }, 0 },
        { "CLOSE", { "LIST 1,CREATE", "LIST 1,CLOSE", "LIST 1,ADD,x" }, ErrorInvalidList, {}, -2 },
    };
    for (ListCase const& test : cases) {
        ListRun run(test.lines);
        EXPECT_EQ(run.test.runtime.ErrorCode, test.error) << test.name;
        auto const& list = ScriptListsOf(run.test.runtime)[0];
        if (test.position == -2) {
            EXPECT_FALSE(list) << test.name;
            continue;
        }
        ASSERT_TRUE(list) << test.name;
        EXPECT_EQ(list->Items(), test.items) << test.name;
        EXPECT_EQ(list->Position(), test.position) << test.name;
    }
}

TEST(ListCommand, FilesInAndOut)
{
    TestRuntime test;
    test.runtime.ScriptDirectory = "/work/";
    test.fileSystem.files["/work/in.txt"] = "one\r\ntwo\rthree\nfour\n";
    test.runtime.SetScript({ "LIST 1,CREATE", "LIST 1,LOADFILE,in.txt", "%A = @OK()@COUNT(1)", "LIST 1,SEEK,2", "LIST 1,SAVEFILE,/out.txt",
        "%B = @INDEX(1)", "LIST 1,LOADFILE,missing.txt", "%C = [@OK()]@COUNT(1)" });
    MainLoop(test.runtime);
    EXPECT_EQ(test.runtime.ErrorCode, 0);
    auto& variables = test.runtime.VariableTable;
    EXPECT_EQ(variables[9].Text(), "14");
    EXPECT_EQ(variables[10].Text(), "0");
    EXPECT_EQ(variables[11].Text(), "[]4");
    EXPECT_EQ(test.fileSystem.files["/out.txt"], "one\r\ntwo\r\nthree\r\nfour\r\n");
}

TEST(ListFunctions, WalkAndSearch)
{
    ListRun run({ "LIST 1,CREATE", "LIST 1,ADD,a", "LIST 1,ADD,b", "LIST 1,ADD,c",
        "%A = @NEXT(1)@NEXT(1)@NEXT(1)[@NEXT(1)][@OK()]@INDEX(1)",
        "LIST 2,CREATE", "LIST 2,ADD,Apple", "LIST 2,ADD,apricot",
        "%B = @MATCH(2,AP)@INDEX(2)", "%C = @NEXT(2)@MATCH(2,AP)@INDEX(2)", "%D = [@MATCH(2,zz)]@INDEX(2)[@MATCH(2,)]",
        "LIST 3,CREATE", "%E = [@ITEM(3)][@OK()]@COUNT(3)" });
    EXPECT_EQ(run.test.runtime.ErrorCode, 0);
    EXPECT_EQ(run.Variable('A'), "abc[][]3");
    EXPECT_EQ(run.Variable('B'), "10");
    EXPECT_EQ(run.Variable('C'), "Apple11");
    EXPECT_EQ(run.Variable('D'), "[]1[]");
    EXPECT_EQ(run.Variable('E'), "[][]0");
    ListRun missing({ "%A = @COUNT(5)" });
    EXPECT_EQ(missing.test.runtime.ErrorCode, ErrorInvalidList);
}

}
}

namespace velmora {
namespace {

TEST(ListCommand, DialogListBoxesAreListsWhosePositionIsTheSelection)
{
    ListRun run({ "DIALOG CREATE,T,0,0,300,200,LIST(L1;10;10),EDIT(E1)",
        "LIST L1,ADD,pear", "LIST L1,ADD,Apple", "%A = @INDEX(L1)", "%B = @MATCH(L1,ap)@INDEX(L1)",
        "LIST L1,INSERT,x", "LIST 2,CREATE", "LIST 2,ASSIGN,L1", "%C = @INDEX(L1)@COUNT(2)",
        "LIST L1,CREATE", "%D = @NEXT(L1)@NEXT(L1)[@NEXT(L1)]@INDEX(L1)", "LIST E1,ADD,x" });
    EXPECT_EQ(run.test.runtime.ErrorCode, ErrorInvalidList);
    EXPECT_EQ(run.test.runtime.CurrentLine, 12);
    EXPECT_EQ(run.Variable('A'), "-1");
    EXPECT_EQ(run.Variable('B'), "11");
    EXPECT_EQ(run.Items(2), (Lines { "pear", "x", "Apple" }));
    EXPECT_EQ(run.Variable('C'), "13");
    EXPECT_EQ(run.Variable('D'), "xApple[]-1");
    EXPECT_FALSE(ScriptListsOf(run.test.runtime)[0]);
}

TEST(ListCommand, SortedBoxesAndSortedListsShareOneOrder)
{
    // ASCII case folds, other letters go by their bytes: É (C3 89) before é (C3 A9).
    Lines const items { "pear", "\xc3\xa9", "Apple", "\xc3\x89", "banana", "Zed", "10", "9", "apple2" };
    Lines const expected { "10", "9", "Apple", "apple2", "banana", "pear", "Zed", "\xc3\x89", "\xc3\xa9" };
    struct Case {
        char const* how;
        std::string control;
        char const* fill;  // %s stands for an item; empty: the items come from list 2
    };
    Case const cases[] = {
        { "ADD to a list box", "LIST(L1;10;10;;;SORTED)", "LIST L1,ADD," },
        { "ADD to a combo box", "COMBO(L1;10;10;;;;SORTED)", "LIST L1,ADD," },
        { "SET of a list box without a selection", "LIST(L1;10;10;;;SORTED)", "DIALOG SET,L1," },
        { "ASSIGN into a list box", "LIST(L1;10;10;;;SORTED)", "" },
        { "ASSIGN into a combo box", "COMBO(L1;10;10;;;;SORTED)", "" },
    };
    for (Case const& test : cases) {
        Lines lines { "DIALOG CREATE,T,0,0,300,200," + test.control, "LIST 1,CREATE,SORTED", "LIST 2,CREATE" };
        for (std::string const& item : items) {
            lines.push_back("LIST 1,ADD," + item);
            lines.push_back(*test.fill ? test.fill + item : "LIST 2,ADD," + item);
        }
        if (!*test.fill)
            lines.push_back("LIST L1,ASSIGN,2");
        ListRun run(lines);
        EXPECT_EQ(run.test.runtime.ErrorCode, 0) << test.how;
        EXPECT_EQ(run.Items(1), expected) << test.how;
        EXPECT_EQ(run.test.userInterface.dialog->Items(0), expected) << test.how;
    }
}

TEST(ListCommand, DeletingFromABoxSelectsTheItemAtTheSamePlaceOrTheOneBefore)
{
    struct Case {
        char const* control;
        Lines fill;
        int seek;
        Lines items;  // after the delete
        std::string index;  // @INDEX after the delete
    };
    Case const cases[] = {
        { "LIST(L1;10;10)", { "a", "b", "c" }, 1, { "a", "c" }, "1" },
        { "LIST(L1;10;10)", { "a", "b", "c" }, 0, { "b", "c" }, "0" },
        { "LIST(L1;10;10)", { "a", "b", "c" }, 2, { "a", "b" }, "1" },
        { "LIST(L1;10;10)", { "a" }, 0, {}, "-1" },
        { "COMBO(L1;10;10)", { "a", "b", "c" }, 1, { "a", "c" }, "1" },
        { "COMBO(L1;10;10)", { "a", "b", "c" }, 2, { "a", "b" }, "1" },
        { "COMBO(L1;10;10;;;;LIST)", { "a" }, 0, {}, "-1" },
    };
    for (Case const& test : cases) {
        Lines lines { std::string("DIALOG CREATE,T,0,0,300,200,") + test.control };
        for (std::string const& item : test.fill)
            lines.push_back("LIST L1,ADD," + item);
        lines.push_back("LIST L1,SEEK," + std::to_string(test.seek));
        lines.push_back("LIST L1,DELETE");
        lines.push_back("%A = @INDEX(L1)");
        ListRun run(lines);
        std::string what = std::string(test.control) + " seek " + std::to_string(test.seek);
        EXPECT_EQ(run.test.runtime.ErrorCode, 0) << what;
        EXPECT_EQ(run.test.userInterface.dialog->Items(0), test.items) << what;
        EXPECT_EQ(run.Variable('A'), test.index) << what;
    }
}

}
}

namespace velmora {
namespace {

TEST(ListFillers, RegistryNamesStopAtTheFirstThatDoesNotFitTheBuffer)
{
    ListRun run({ "REGISTRY WRITE,CURUSER,Demo\\ab", "REGISTRY WRITE,CURUSER,Demo\\abcd", "REGISTRY WRITE,CURUSER,Demo\\x",
        "OPTION REGBUF,4", "LIST 1,CREATE", "LIST 1,REGKEYS,CURUSER,Demo", "OPTION REGBUF", "LIST 2,CREATE", "LIST 2,REGKEYS,CURUSER,Demo",
        "LIST 3,CREATE", "LIST 3,REGKEYS,NOWHERE,Demo" });
    EXPECT_EQ(run.test.runtime.ErrorCode, 0);
    EXPECT_EQ(run.Items(1), (Lines { "ab" }));
    EXPECT_EQ(run.Items(2), (Lines { "ab", "abcd", "x" }));
    EXPECT_EQ(run.Items(3), (Lines {}));
}

}
}
