// The registry commands of the core, against a real SQLite store kept in memory.

#include "TestRuntime.h"

#include "interp/FunctionEntry.h"
#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "settings/Registry.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::string_literals;
using testing::TestRuntime;

TEST(RegistryRootWords, FollowTheKeywordRule)
{
    struct Case {
        char const* word;
        std::optional<RegistryRoot> root;
    } const cases[] = {
        { "ROOT", RegistryRoot::ClassesRoot },
        { "r", RegistryRoot::ClassesRoot },
        { "CURUSER", RegistryRoot::CurrentUser },
        { "c", RegistryRoot::CurrentUser },
        { "Cur", RegistryRoot::CurrentUser },
        { "USERS", RegistryRoot::Users },
        { "user", RegistryRoot::Users },
        { "LOCAL", RegistryRoot::LocalMachine },
        { "l", RegistryRoot::LocalMachine },
        { "STATS", RegistryRoot::DynData },
        { "st", RegistryRoot::DynData },
        { "S", std::nullopt },      // first found at 9, inside CURUSERS
        { "U", std::nullopt },      // 6
        { "O", std::nullopt },      // 2
        { "CURUSERS", RegistryRoot::CurrentUser },  // also found at 5
        { "HKCU", std::nullopt },
        { "DEFAULT", std::nullopt },
        { "", std::nullopt },
        { "LOCAL ", std::nullopt },
    };
    for (auto const& test : cases)
        EXPECT_EQ(RegistryRootFromWord(test.word), test.root) << '"' << test.word << '"';
}

// The row as the command tables hold it, looked up by its word.
CommandEntry const& Registry = *FindCommand("REGISTRY");

void RunRegistry(TestRuntime& test, std::string line)
{
    test.runtime.ErrorCode = ErrorNone;
    test.SetLine(std::move(line), 9);
    RegistryCommand(test.runtime, Registry);
}

std::optional<RegistryValue> Stored(TestRuntime& test, char const* path, char const* name)
{
    return test.registry.ReadValue(RegistryRoot::CurrentUser, path, name);
}

TEST(RegistryWrite, KeepsTheTypeOfAnExistingValue)
{
    RegistryValue const text { RegSz, "old\0"s }, dword { RegDword, "\7\0\0\0"s }, binary { RegBinary, "\7"s };
    RegistryValue const expand { RegExpandSz, "%X%\0"s }, multi { RegMultiSz, "a\0\0"s };
    struct Case {
        RegistryValue before;
        char const* arguments;
        RegistryValue after;
        std::int32_t error;
    };
    std::vector<Case> const cases = {
        { text, "abc", { RegSz, "abc\0"s }, ErrorNone },
        { dword, "5", { RegDword, "\5\0\0\0"s }, ErrorNone },
        { dword, "", { RegDword, "\0\0\0\0"s }, ErrorNone },
        { dword, "-1", { RegDword, "\377\377\377\377"s }, ErrorNone },
        { dword, "$10", { RegDword, "\20\0\0\0"s }, ErrorNone },
        { dword, "abc", dword, ErrorInvalidValue },
        { binary, "1,2,300", { RegBinary, "\1\2\54"s }, ErrorNone },
        { binary, "x", { RegBinary, "\1"s }, ErrorNone },
        { binary, "", { RegBinary, "\0"s }, ErrorNone },
        { binary, "-1,$FF,256,,9", { RegBinary, "\377\377\0"s }, ErrorNone },
        { expand, "abc", expand, ErrorInvalidValue },
        { multi, "abc", multi, ErrorInvalidValue },
    };
    for (auto const& test : cases) {
        TestRuntime runtime;
        ASSERT_TRUE(runtime.registry.WriteValue(RegistryRoot::CurrentUser, "App", "Value", test.before));
        RunRegistry(runtime, "REGISTRY WRITE,CURUSER,app,VALUE,"s + test.arguments);
        EXPECT_EQ(runtime.runtime.ErrorCode, test.error) << test.arguments;
        EXPECT_TRUE(runtime.runtime.SuccessFlag) << test.arguments;
        EXPECT_EQ(Stored(runtime, "App", "Value"), test.after) << test.arguments;
    }
}

TEST(RegistryWrite, BinaryBytesBeyondTheBufferAreRefusedWhole)
{
    TestRuntime test;
    test.runtime.options.registryBufferSize = 3;
    ASSERT_TRUE(test.registry.WriteValue(RegistryRoot::CurrentUser, "App", "Bytes", { RegBinary, "\7"s }));
    RunRegistry(test, "REGISTRY WRITE,C,App,Bytes,1,2,3");
    EXPECT_TRUE(test.runtime.SuccessFlag);
    EXPECT_EQ(Stored(test, "App", "Bytes"), (RegistryValue { RegBinary, "\1\2\3"s }));
    RunRegistry(test, "REGISTRY WRITE,C,App,Bytes,4,5,6,7");
    EXPECT_FALSE(test.runtime.SuccessFlag);
    EXPECT_EQ(Stored(test, "App", "Bytes"), (RegistryValue { RegBinary, "\1\2\3"s }));
    test.runtime.options.registryBufferSize = 0;
    RunRegistry(test, "REGISTRY WRITE,C,App,Bytes,9");
    EXPECT_FALSE(test.runtime.SuccessFlag);
    EXPECT_EQ(Stored(test, "App", "Bytes"), (RegistryValue { RegBinary, "\1\2\3"s }));
}

TEST(RegistryWrite, ANewValueIsTextWithItsNul)
{
    TestRuntime test;
    RunRegistry(test, "REGISTRY WRITE,DEFAULT,MyScript,Count,5");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
    EXPECT_TRUE(test.runtime.SuccessFlag);
    EXPECT_EQ(Stored(test, "Software\\Tarnwick\\Velmora\\2.0\\UserScripts\\MyScript", "Count"), (RegistryValue { RegSz, "5\0"s }));
    RunRegistry(test, "REGISTRY WRITE,DEFAULT,MyScript");
    EXPECT_EQ(Stored(test, "Software\\Tarnwick\\Velmora\\2.0\\UserScripts\\MyScript", ""), (RegistryValue { RegSz, "\0"s }));
}

TEST(RegistryCommand, ChecksItsArgumentsBeforeActing)
{
    struct Case {
        char const* line;
        std::int32_t error;
    } const cases[] = {
        { "REGISTRY", ErrorRequiredArgumentMissing },
        { "REGISTRY WRITE,CURUSER", ErrorRequiredArgumentMissing },
        { "REGISTRY WRITE,,App,v,1", ErrorRequiredArgumentMissing },
        { "REGISTRY ,CURUSER,App", ErrorRequiredArgumentMissing },
        { "REGISTRY WRITE,HKCU,App,v,1", ErrorUnknownSubCommand },
        { "REGISTRY WRITE,S,App,v,1", ErrorUnknownSubCommand },
        { "REGISTRY ERASE,CURUSER,App", ErrorUnknownSubCommand },
        { "REGISTRY E,CURUSER,App", ErrorUnknownSubCommand },
        { "REGISTRY D,CURUSER,App", ErrorNone },
        { "REGISTRY W,CURUSER,App,v,1", ErrorNone },
    };
    for (auto const& test : cases) {
        TestRuntime runtime;
        RunRegistry(runtime, test.line);
        EXPECT_EQ(runtime.runtime.ErrorCode, test.error) << test.line;
        if (test.error != ErrorNone) {
            EXPECT_FALSE(runtime.registry.KeyExists(RegistryRoot::CurrentUser, "App")) << test.line;
        }
    }
}

TEST(RegistryDelete, RefusesAKeyWithSubKeys)
{
    TestRuntime test;
    ASSERT_TRUE(test.registry.CreateKey(RegistryRoot::LocalMachine, "A\\B"));
    RunRegistry(test, "REGISTRY DELETE,LOCAL,a");
    EXPECT_FALSE(test.runtime.SuccessFlag);
    RunRegistry(test, "REGISTRY DELETE,LOCAL,a\\b");
    EXPECT_TRUE(test.runtime.SuccessFlag);
    RunRegistry(test, "REGISTRY DELETE,LOCAL,A");
    EXPECT_TRUE(test.runtime.SuccessFlag);
    EXPECT_FALSE(test.registry.KeyExists(RegistryRoot::LocalMachine, "A"));
    RunRegistry(test, "REGISTRY DELETE,LOCAL,A");
    EXPECT_FALSE(test.runtime.SuccessFlag);
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
}

}
}
