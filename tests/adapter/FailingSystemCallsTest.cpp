#include "platform/posix/PosixFileManager.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/SystemCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Call = SystemCalls::Call;

// One write that replaces or copies a file, run in a fresh folder with fresh adapters.
struct WriteCase {
    std::string name;
    // The target's content before the write; nothing: there is no target yet.
    std::optional<std::string> old;
    std::string written;
    // Runs the write on target (source holds the written text); true when it reports success.
    std::function<bool(PosixFileSystem&, PosixFileManager&, std::string const& source, std::string const& target)> write;
};

std::vector<WriteCase> const& WriteCases()
{
    auto replace = [](PosixFileSystem& files, PosixFileManager&, std::string const&, std::string const& target) {
        return files.WriteFileAtomically(target, "new text\n");
    };
    auto program = [](PosixFileSystem& files, PosixFileManager&, std::string const&, std::string const& target) {
        return files.WriteProgramAtomically(target, "new text\n");
    };
    // What an INI write does: a read-change-replace cycle under the file's lock.
    auto update = [](PosixFileSystem& files, PosixFileManager&, std::string const&, std::string const& target) {
        auto outcome = files.UpdateFile(target, [](std::optional<std::string> const& old) { return old.value_or("[S]\n") + "k=v\n"; });
        return outcome == FileSystem::UpdateOutcome::Done;
    };
    auto copy = [](PosixFileSystem&, PosixFileManager& manager, std::string const& source, std::string const& target) {
        return manager.CopyFile(source, target, false);
    };
    auto copyNew = [](PosixFileSystem&, PosixFileManager& manager, std::string const& source, std::string const& target) {
        return manager.CopyFile(source, target, true);
    };
    static std::vector<WriteCase> const cases {
        { "replacing write over a file", "old text\n", "new text\n", replace },
        { "replacing write of a new file", std::nullopt, "new text\n", replace },
        { "program write over a program", "old text\n", "new text\n", program },
        { "INI write into a file", "[S]\nold=1\n", "[S]\nold=1\nk=v\n", update },
        { "INI write of a new file", std::nullopt, "[S]\nk=v\n", update },
        { "COPY over a file", "old text\n", "new text\n", copy },
        { "COPY to a new file", std::nullopt, "new text\n", copy },
        { "COPY WARNOVERWRITE to a new file", std::nullopt, "new text\n", copyNew },
    };
    return cases;
}

// What a write reported, and what it left: the target's content and the folder's names.
struct Result {
    bool reported;
    std::optional<std::string> target;
    std::set<std::string> names;
};

class FailingSystemCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-syscalls-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // Runs the case in a folder of its own; failure plans which call fails, if any. Counts
    // the calls each adapter made when asked.
    Result Run(WriteCase const& write, std::function<void(PosixFileSystem&, PosixFileManager&)> const& failure,
        std::array<unsigned, SystemCalls::CallCount>* made = nullptr)
    {
        fs::path room = folder / std::to_string(++runs);
        fs::create_directory(room);
        std::ofstream(room / "source.txt", std::ios::binary) << write.written;
        if (write.old)
            std::ofstream(room / "target.txt", std::ios::binary) << *write.old;
        PosixFileSystem files;
        PosixFileManager manager;
        failure(files, manager);
        Result result;
        result.reported = write.write(files, manager, (room / "source.txt").string(), (room / "target.txt").string());
        if (made) {
            for (std::size_t call = 0; call < SystemCalls::CallCount; ++call)
                (*made)[call] = files.Calls().Made(Call(call)) + manager.Calls().Made(Call(call));
        }
        if (fs::exists(room / "target.txt")) {
            std::ifstream stream(room / "target.txt", std::ios::binary);
            result.target = std::string(std::istreambuf_iterator<char>(stream), {});
        }
        for (auto const& entry : fs::directory_iterator(room))
            result.names.insert(entry.path().filename().string());
        return result;
    }

    fs::path folder;
    int runs { 0 };
};

auto NoFailure = [](PosixFileSystem&, PosixFileManager&) {};

// The names a folder holds after a write: the source, the target where there is one, and
// an INI write's lock file, which stays.
std::set<std::string> Expected(Result const& result)
{
    std::set<std::string> names { "source.txt" };
    if (result.target)
        names.insert("target.txt");
    if (result.names.contains(".target.txt.lock"))
        names.insert(".target.txt.lock");
    return names;
}

// Every call of every kind a write makes is failed in turn. Whatever fails, the target
// holds the old text or the new one, never a part; a write that reports failure left the
// old text (or no file), one that reports success wrote the new; and no temporary file is
// left behind unless removing it was the call that failed.
TEST_F(FailingSystemCall, EveryStepOfEveryWriteLeavesTheOldFileOrTheNew)
{
    for (WriteCase const& write : WriteCases()) {
        std::array<unsigned, SystemCalls::CallCount> made {};
        Result clean = Run(write, NoFailure, &made);
        ASSERT_TRUE(clean.reported) << write.name;
        ASSERT_EQ(clean.target, write.written) << write.name;
        ASSERT_EQ(clean.names, Expected(clean)) << write.name;
        int failedWrites = 0;
        for (std::size_t kind = 0; kind < SystemCalls::CallCount; ++kind) {
            Call call = Call(kind);
            for (unsigned nth = 1; nth <= made[kind]; ++nth) {
                std::string step = write.name + ": " + std::string(SystemCalls::NameOf(call)) + " #" + std::to_string(nth);
                // The same plan on both adapters: each case uses only one for the write.
                Result result = Run(write, [&](PosixFileSystem& files, PosixFileManager& manager) {
                    files.Calls().FailOn(call, nth, EIO);
                    manager.Calls().FailOn(call, nth, EIO);
                });
                if (result.reported) {
                    EXPECT_EQ(result.target, write.written) << step;
                } else {
                    EXPECT_EQ(result.target, write.old) << step;
                    ++failedWrites;
                }
                if (call != Call::Unlink) {
                    EXPECT_EQ(result.names, Expected(result)) << step;
                }
            }
        }
        EXPECT_GT(failedWrites, 0) << write.name;
    }
}

// The steps that carry the new text are never skipped over: when one of them fails the
// write reports failure, whatever the old file was.
TEST_F(FailingSystemCall, TheStepsThatCarryTheTextReportTheirFailure)
{
    struct Step {
        Call call;
        int error;
    };
    for (WriteCase const& write : WriteCases()) {
        bool linked = write.name.find("WARNOVERWRITE") != std::string::npos;
        for (Step step : { Step { Call::Write, EIO }, Step { Call::Write, ENOSPC }, Step { Call::Sync, EIO }, Step { Call::Close, EIO },
                 Step { linked ? Call::Link : Call::Rename, EIO }, Step { linked ? Call::Link : Call::Rename, EXDEV } }) {
            std::string name = write.name + ": " + std::string(SystemCalls::NameOf(step.call)) + " " + std::strerror(step.error);
            // The first close a copy makes is the source's, which has nothing to lose.
            unsigned nth = step.call == Call::Close && write.name.starts_with("COPY") ? 2 : 1;
            Result result = Run(write, [&](PosixFileSystem& files, PosixFileManager& manager) {
                files.Calls().FailOn(step.call, nth, step.error);
                manager.Calls().FailOn(step.call, nth, step.error);
            });
            EXPECT_FALSE(result.reported) << name;
            EXPECT_EQ(result.target, write.old) << name;
            EXPECT_EQ(result.names, Expected(result)) << name;
        }
    }
}

// Only the planned call fails, with the planned error; an interrupted write is written
// again; a close that fails still gives its descriptor back.
TEST(SystemCalls, OnlyThePlannedCallFailsAsTheSystemWould)
{
    SystemCalls calls;
    int descriptor = calls.Open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    calls.FailOn(Call::Write, 2, ENOSPC);
    EXPECT_EQ(calls.Write(descriptor, "a", 1), 1);
    errno = 0;
    EXPECT_EQ(calls.Write(descriptor, "a", 1), -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(calls.Write(descriptor, "a", 1), 1);
    EXPECT_EQ(calls.Made(Call::Write), 3u);
    calls.FailOn(Call::Write, 1, EINTR);
    EXPECT_TRUE(calls.WriteAll(descriptor, "text"));
    calls.FailOn(Call::Write, 1, EIO);
    EXPECT_FALSE(calls.WriteAll(descriptor, "text"));
    calls.FailOn(Call::Close, 1, EIO);
    EXPECT_EQ(calls.Close(descriptor), -1);
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

}
}
