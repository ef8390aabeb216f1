#include "TestRuntime.h"

#include "extensions/ArgumentBlock.h"
#include "extensions/ExternalCommand.h"
#include "interp/Commands.h"
#include "interp/ExtensionLibrary.h"
#include "interp/SimpleCommands.h"
#include "interp/UnexpectedError.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

using testing::FakeExtension;
using testing::TestRuntime;

CommandEntry const& External = *FindCommand("EXTERNAL");

// Reads the given arguments in turn, then empty ones; counts what was read.
struct ArgumentSource {
    std::vector<std::string> arguments;
    std::size_t read { 0 };
    std::string Next() { return read < arguments.size() ? arguments[read++] : (++read, std::string()); }
};

TEST(ExtensionArgumentBlock, ArgumentsEachWithANulCutAtTheSize)
{
    using namespace std::string_literals;
    struct Case {
        std::int32_t size;
        std::int32_t count;
        std::vector<std::string> arguments;
        std::string block;
        std::size_t read;
    };
    Case const cases[] = {
        // Missing arguments are empty strings; unused bytes are NUL.
        { 8, 3, { "a", "b" }, "a\0b\0\0\0\0\0"s, 3 },
        // At least one argument, also for a count below one.
        { 4, 0, { "xy", "z" }, "xy\0\0"s, 1 },
        { 4, -5, {}, "\0\0\0\0"s, 1 },
        // Too long: cut so that the NUL still fits, and the block is full.
        { 5, 3, { "abcdefg", "h" }, "abcd\0"s, 1 },
        // The block fills up before the count: the rest stays unread.
        { 6, 4, { "ab", "cd", "ef" }, "ab\0cd\0"s, 2 },
        // The second argument gets what is left.
        { 6, 4, { "abc", "defgh" }, "abc\0d\0"s, 2 },
        // A block of one byte holds a single empty string.
        { 1, 2, { "abc" }, "\0"s, 1 },
        // More arguments than the count: only the count is read.
        { 16, 2, { "a", "b", "c" }, "a\0b\0"s + std::string(12, '\0'), 2 },
    };
    for (auto const& testCase : cases) {
        ArgumentSource source { testCase.arguments };
        std::string block = BuildArgumentBlock(testCase.size, testCase.count, [&source] { return source.Next(); });
        EXPECT_EQ(block, testCase.block) << testCase.size << " " << testCase.count;
        EXPECT_EQ(source.read, testCase.read) << testCase.size << " " << testCase.count;
    }
}

TEST(ExtensionFiles, ScriptFolderThenRuntimeFolderThenSystemSearchNeverTheCurrentFolder)
{
    struct Case {
        char const* name;
        char const* scriptDirectory;
        char const* runtimeFolder;
        std::vector<std::string> candidates;
    };
    Case const cases[] = {
        { "tools.so", "/home/ada/scripts/", "/opt/velmora/bin", { "/home/ada/scripts/tools.so", "/opt/velmora/bin/tools.so", "tools.so" } },
        { "TOOLS.DLL", "/s/", "/r", { "/s/TOOLS.DLL", "/s/TOOLS.so", "/r/TOOLS.DLL", "/r/TOOLS.so", "TOOLS.DLL", "TOOLS.so" } },
        // The runtime in the root folder, or its folder unknown.
        { "tools.so", "/s/", "/", { "/s/tools.so", "/tools.so", "tools.so" } },
        { "tools", "", "", { "tools" } },
        // Named with a folder: as given, also the current folder when the script says so.
        { "./tools.so", "/s/", "/r", { "./tools.so" } },
        { "lib/tools.dll", "/s/", "/r", { "lib/tools.dll", "lib/tools.so" } },
        { "/opt/x/tools.so", "/s/", "/r", { "/opt/x/tools.so" } },
        // ".dll" alone is a name with nothing before the suffix: kept as it is.
        { ".dll", "", "/r", { "/r/.dll", ".dll" } },
    };
    for (auto const& testCase : cases)
        EXPECT_EQ(ExtensionFileCandidates(testCase.name, testCase.scriptDirectory, testCase.runtimeFolder), testCase.candidates) << testCase.name;
}

// A library whose Init announces what it is told and records what it was given.
FakeExtension Announcing(std::string name, std::int32_t count, std::int32_t size, std::vector<std::string>* given = nullptr)
{
    FakeExtension extension;
    extension.init = [=](std::uint64_t window, std::string const& parameter) -> std::optional<ExtensionAnnouncement> {
        if (given)
            given->push_back(std::to_string(window) + " " + parameter);
        return ExtensionAnnouncement { name, count, size };
    };
    return extension;
}

void RunExternal(TestRuntime& test, std::string const& line)
{
    test.runtime.ErrorCode = ErrorNone;
    test.SetLine(line, 9);
    ExternalCommand(test.runtime, External);
}

TEST(ExternalCommand, InitIsGivenNoWindowAndTheParameterAndTheNameIsCut)
{
    TestRuntime test;
    std::vector<std::string> given;
    test.extensions.libraries["/opt/velmora/bin/long.so"] = Announcing("ABCDEFGHIJKLMN", 2, 64, &given);
    RunExternal(test, "EXTERNAL long.so,some words");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
    ASSERT_EQ(test.runtime.ExtensionCount(), 1);
    EXPECT_EQ(test.runtime.extensions[0]->Name(), "ABCDEFGHIJK");
    EXPECT_EQ(given, std::vector<std::string> { "0 some words" });
}

TEST(ExternalCommand, SizesAreTheLargestEverAnnouncedAndARefusedLoadChangesNothing)
{
    TestRuntime test;
    test.extensions.libraries["/opt/velmora/bin/big.so"] = Announcing("BIG", 5, 300);
    test.extensions.libraries["/opt/velmora/bin/small.so"] = Announcing("SMALL", 1, 8);
    test.extensions.libraries["/opt/velmora/bin/nobuffer.so"] = Announcing("NOBUF", 9, 0);
    RunExternal(test, "EXTERNAL big.so");
    RunExternal(test, "EXTERNAL small.so");
    RunExternal(test, "EXTERNAL nobuffer.so");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorExtensionNotLoaded);
    EXPECT_EQ(test.runtime.ExtensionCount(), 2);
    EXPECT_EQ(test.runtime.ExtensionArgCount, 5);
    EXPECT_EQ(test.runtime.ExtensionBufferSize, 300);
    // The refused library is released at once.
    EXPECT_EQ(test.extensions.unloaded, std::vector<std::string> { "/opt/velmora/bin/nobuffer.so" });
}

TEST(ExternalCommand, ABlockBeyondTheLargestIsNotSharedAndOnlyThatLibrarysCallsFail)
{
    TestRuntime test;
    std::vector<std::size_t> blockSizes;
    auto recording = [&blockSizes](std::string const& block) {
        blockSizes.push_back(block.size());
        return std::optional<std::int32_t> { 0 };
    };
    FakeExtension small = Announcing("SMALL", 2, 64);
    small.command = recording;
    FakeExtension huge = Announcing("HUGE", 1, std::numeric_limits<std::int32_t>::max());
    huge.command = recording;
    FakeExtension justAbove = Announcing("ABOVE", 1, LargestArgumentBlock + 1);
    justAbove.command = recording;
    test.extensions.libraries["/opt/velmora/bin/small.so"] = small;
    test.extensions.libraries["/opt/velmora/bin/huge.so"] = huge;
    test.extensions.libraries["/opt/velmora/bin/above.so"] = justAbove;
    RunExternal(test, "EXTERNAL small.so");
    RunExternal(test, "EXTERNAL huge.so");
    RunExternal(test, "EXTERNAL above.so");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
    ASSERT_EQ(test.runtime.ExtensionCount(), 3);
    EXPECT_EQ(test.runtime.ExtensionBufferSize, 64);

    for (int entry : { 1, 2 }) {
        test.runtime.ErrorCode = ErrorNone;
        test.SetLine("WORD x", 6);
        test.runtime.extensions[entry]->RunCommand(test.runtime);
        EXPECT_EQ(test.runtime.ErrorCode, ErrorExtensionException) << entry;
    }
    test.runtime.ErrorCode = ErrorNone;
    test.SetLine("SMALL x", 7);
    test.runtime.extensions[0]->RunCommand(test.runtime);
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
    // Only the small library was called, with a block of the size granted.
    EXPECT_EQ(blockSizes, std::vector<std::size_t> { 64 });
}

TEST(ExternalCommand, ALibraryWithoutInitEndsTheSearch)
{
    TestRuntime test;
    test.runtime.ScriptDirectory = "/s/";
    test.extensions.libraries["/s/tools.so"] = FakeExtension {};
    test.extensions.libraries["/opt/velmora/bin/tools.so"] = Announcing("TOOLS", 1, 8);
    RunExternal(test, "EXTERNAL tools.so");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorExtensionNotLoaded);
    EXPECT_EQ(test.extensions.asked, std::vector<std::string> { "/s/tools.so" });
}

TEST(ExternalCommand, AFaultInInitEndsTheRun)
{
    TestRuntime test;
    FakeExtension faulting;
    faulting.init = [](std::uint64_t, std::string const&) { return std::optional<ExtensionAnnouncement> {}; };
    test.extensions.libraries["fault.so"] = faulting;
    EXPECT_THROW(RunExternal(test, "EXTERNAL fault.so"), UnexpectedError);
}

TEST(ExtensionEvents, AnEventRaisedDuringAWaitBecomesThePendingEvent)
{
    TestRuntime test;
    test.extensions.event = "DATAREADY";
    test.SetLine("WAIT EVENT", 5);
    WaitCommand(test.runtime, *FindCommand("WAIT"));
    EXPECT_EQ(test.runtime.PendingEvent, "DATAREADY");
    EXPECT_EQ(test.clock.sleeps.size(), 1u);
}

}
}
