#include "TestRuntime.h"

#include "interp/ErrorCodes.h"
#include "interp/Variables.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::TestRuntime;

VariableValue& Variable(TestRuntime& test, char name)
{
    return test.runtime.VariableTable[static_cast<std::size_t>(name >= 'A' ? 9 + name - 'A' : name - '1')];
}

TEST(SplitFields, AssignsFieldsToTargetsInOrder)
{
    struct Case {
        char const* text;
        char const* targets;
        char const* a;
        char const* b;
        char const* c;
    };
    // %A, %B and %C start as "old".
    Case const cases[] = {
        { "a|b", "%A;%B;%C", "a", "b", "old" },
        { "1|2|3", "%A;;%C", "1", "old", "3" },
        { "|b", "%A;%B", "", "b", "old" },
        { "\"x|y\"|z", "%A;%B", "x|y", "z", "old" },
        { "\"\"|z", "%A;%B", "", "z", "old" },
        { "\"x|y", "%A;%B", "x", "y", "old" },
        { "  a  |  b ", "%A;%B", "a  ", "b ", "old" },
        { "a|b|c|d", "%A;%B", "a", "b", "old" },
        { "a|b", "%a;%b", "a", "b", "old" },
        { "", "%A;%B", "old", "old", "old" },
        { "   ", "%A", "old", "old", "old" },
        { "a|b", "%A; %B", "a", "old", "old" },
        { "a|", "%A;%B", "a", "old", "old" },
        { "a|b", ";%B", "old", "b", "old" },
    };
    for (auto const& testCase : cases) {
        TestRuntime test;
        for (char name : { 'A', 'B', 'C' })
            Variable(test, name).Assign("old");
        SplitFields(test.runtime, testCase.text, testCase.targets, '|');
        EXPECT_EQ(Variable(test, 'A').Text(), testCase.a) << testCase.text << " into " << testCase.targets;
        EXPECT_EQ(Variable(test, 'B').Text(), testCase.b) << testCase.text << " into " << testCase.targets;
        EXPECT_EQ(Variable(test, 'C').Text(), testCase.c) << testCase.text << " into " << testCase.targets;
        EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
    }
}

TEST(SplitFields, BadTargetSetsErrorFiveAndGoesOn)
{
    TestRuntime test;
    SplitFields(test.runtime, "1|2", "%0;%B", '|');
    EXPECT_EQ(test.runtime.ErrorCode, ErrorInvalidAssignmentTarget);
    EXPECT_EQ(Variable(test, 'B').Text(), "2");
}

TEST(AssignTarget, OnlyTheCharacterAfterThePercentCounts)
{
    struct Case {
        char const* name;
        std::int32_t error;
    };
    Case const cases[] = { { "%AB", ErrorNone }, { "%0", ErrorInvalidAssignmentTarget }, { "%", ErrorInvalidAssignmentTarget }, { "%?", ErrorInvalidAssignmentTarget } };
    for (auto const& testCase : cases) {
        TestRuntime test;
        AssignTarget(test.runtime, testCase.name, "v");
        EXPECT_EQ(test.runtime.ErrorCode, testCase.error) << testCase.name;
    }
    TestRuntime test;
    AssignTarget(test.runtime, "%AB", "v");
    EXPECT_EQ(Variable(test, 'A').Text(), "v");
    AssignTarget(test.runtime, "%9", "nine");
    EXPECT_EQ(Variable(test, '9').Text(), "nine");
}

}
}
