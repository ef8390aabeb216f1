#include "TestRuntime.h"

#include "interp/MainLoop.h"
#include "interp/Variables.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::TestRuntime;

// A folder of a thousand folders, each holding a thousand hidden files: a walk with
// subfolders looks at 1,001,000 entries, one folder's worth past its bound.
class WideTree final : public testing::RefusingFileManager {
public:
    static constexpr int Width = 1000;

    std::optional<FileIdentity> Identity(std::string const&) override { return FileIdentity { 1, 0 }; }
    std::optional<std::vector<DirectoryEntry>> ListDirectory(std::string const& folder) override
    {
        bool root = folder == "/t/";
        std::vector<DirectoryEntry> entries(Width);
        for (int index = 0; index < Width; ++index) {
            DirectoryEntry& entry = entries[static_cast<std::size_t>(index)];
            entry.name = (root ? "d" : ".h") + std::to_string(index);
            entry.attributes = root ? AttributeDirectory : AttributeArchive;
            entry.identity = FileIdentity { 1, static_cast<std::uint64_t>(++m_files) };
        }
        return entries;
    }

private:
    std::uint64_t m_files { 0 };
};

TEST(FileListWalk, StopsAtItsBoundKeepingWhatItFoundAndClearsTheFlag)
{
    TestRuntime harness;
    WideTree tree;
    Ports ports { harness.userInterface, harness.fileSystem, tree, harness.console, harness.processControl, harness.systemFacts, harness.clock, harness.registry, harness.programStarter, harness.conversationsPort, harness.audioPort, harness.powerPort, harness.windowsPort, harness.extensions };
    Runtime runtime(ports, harness.builtins, harness.automation, BuiltinHooks());
    runtime.SetScript({ "LIST 1,CREATE", "LIST 1,FILELIST,/t,*", "%A = @COUNT(1) [@OK()]" });
    MainLoop(runtime);
    // 999 folders walked whole (999,999 entries), then the last folder's own entry.
    EXPECT_EQ(*VariableForName(runtime, 'A'), "1000 []");
}

}
}
