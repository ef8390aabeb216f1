#include "platform/posix/PosixFileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

class TemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-fs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        }
    }
    void TearDown() override
    {
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(folder, error);
    }

    std::string PathOf(std::string const& name) const { return (folder / name).string(); }

    void Put(std::string const& name, std::string const& content) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << content;
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(PathOf(name).c_str(), 65534, 65534), 0);
        }
    }

    std::string Get(std::string const& name) const
    {
        std::ifstream stream(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (auto const& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path folder;
    PosixFileSystem files;
};

using WriteFileAtomically = TemporaryFolder;
using Outcome = FileSystem::UpdateOutcome;

constexpr uid_t Nobody = 65534;

// Permissions do not bind root: as root, the folder is handed to an ordinary user and the
// action runs in a child process with that user's rights. Nothing when that fails.
template<typename Action>
std::optional<bool> AsOrdinaryUser(Action const& action)
{
    if (::geteuid() != 0)
        return action();
    pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        ::_exit(action() ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 1;
}

TEST_F(WriteFileAtomically, RenamesANewFileOverTheOldOne)
{
    Put("my.ini", "[S]\r\nk=old\r\n");
    int oldFile = ::open(PathOf("my.ini").c_str(), O_RDONLY);
    ASSERT_GE(oldFile, 0);
    ASSERT_TRUE(files.WriteFileAtomically(PathOf("my.ini"), "[S]\r\nk=new\r\n"));
    EXPECT_EQ(Get("my.ini"), "[S]\r\nk=new\r\n");
    // The old file was replaced, not rewritten: a reader that had it open still sees it whole.
    char buffer[64] {};
    ssize_t count = ::read(oldFile, buffer, sizeof buffer);
    ::close(oldFile);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(count > 0 ? count : 0)), "[S]\r\nk=old\r\n");
    EXPECT_EQ(Names(), std::set<std::string> { "my.ini" });
}

TEST_F(WriteFileAtomically, MakesANewFileWithTheUsualPermissions)
{
    mode_t previous = ::umask(022);
    bool written = files.WriteFileAtomically(PathOf("new.ini"), "x");
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(Get("new.ini"), "x");
    struct stat status {};
    ASSERT_EQ(::stat(PathOf("new.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    EXPECT_EQ(Names(), std::set<std::string> { "new.ini" });
}

TEST_F(WriteFileAtomically, KeepsTheOldFilesPermissions)
{
    Put("my.ini", "old");
    ASSERT_EQ(::chmod(PathOf("my.ini").c_str(), 0640), 0);
    ASSERT_TRUE(files.WriteFileAtomically(PathOf("my.ini"), "new"));
    struct stat status {};
    ASSERT_EQ(::stat(PathOf("my.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(WriteFileAtomically, WritesThroughASymbolicLink)
{
    Put("real.ini", "old");
    fs::create_symlink("real.ini", folder / "link.ini");
    ASSERT_TRUE(files.WriteFileAtomically(PathOf("link.ini"), "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.ini"));
    EXPECT_EQ(Get("real.ini"), "new");
    EXPECT_EQ(Names(), (std::set<std::string> { "link.ini", "real.ini" }));
}

// A write that fails half-way (here: the file-size limit) leaves the old file and no
// temporary file behind; this holds for every user, root included.
TEST_F(WriteFileAtomically, AFailedWriteLeavesTheOldFileIntact)
{
    std::string old = "[S]\nk=precious\n";
    Put("my.ini", old);
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool written = files.WriteFileAtomically(PathOf("my.ini"), std::string(1 << 20, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Get("my.ini"), old);
    EXPECT_EQ(Names(), std::set<std::string> { "my.ini" });
}

TEST_F(WriteFileAtomically, AnUnwritableFolderLeavesTheOldFileIntact)
{
    Put("my.ini", "old");
    std::string path = PathOf("my.ini");
    std::optional<bool> written = AsOrdinaryUser([&] {
        return ::chmod(folder.c_str(), 0555) == 0 && files.WriteFileAtomically(path, "new");
    });
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(written.has_value());
    EXPECT_FALSE(*written);
    EXPECT_EQ(Get("my.ini"), "old");
    EXPECT_EQ(Names(), std::set<std::string> { "my.ini" });
    // The same user may write once the folder allows it, so the refusal came from the folder.
    EXPECT_EQ(AsOrdinaryUser([&] { return files.WriteFileAtomically(path, "new"); }), true);
    EXPECT_EQ(Get("my.ini"), "new");
}

TEST_F(WriteFileAtomically, AReadOnlyFileIsNotReplaced)
{
    Put("my.ini", "old");
    std::string path = PathOf("my.ini");
    EXPECT_EQ(AsOrdinaryUser([&] { return files.WriteFileAtomically(path, "kept"); }), true);
    std::optional<bool> written = AsOrdinaryUser([&] {
        return ::chmod(path.c_str(), 0444) == 0 && files.WriteFileAtomically(path, "new");
    });
    ASSERT_TRUE(written.has_value());
    EXPECT_FALSE(*written);
    EXPECT_EQ(Get("my.ini"), "kept");
}

// The owner's write bit decides, so that root too keeps a protected file.
TEST_F(WriteFileAtomically, AFileWithoutTheOwnersWriteBitIsKeptByEveryone)
{
    Put("my.ini", "old");
    ASSERT_EQ(::chmod(PathOf("my.ini").c_str(), 0466), 0);
    EXPECT_FALSE(files.WriteFileAtomically(PathOf("my.ini"), "new"));
    EXPECT_EQ(files.UpdateFile(PathOf("my.ini"), [](auto const&) { return std::optional<std::string>("new"); }), Outcome::Failed);
    EXPECT_EQ(Get("my.ini"), "old");
}

TEST_F(WriteFileAtomically, ADanglingLinkGetsItsTargetMade)
{
    fs::create_directory(folder / "real");
    fs::create_symlink("real/made.ini", folder / "link.ini");
    ASSERT_TRUE(files.WriteFileAtomically(PathOf("link.ini"), "made"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.ini"));
    EXPECT_EQ(Get("real/made.ini"), "made");
    fs::create_symlink("loop", folder / "loop");
    EXPECT_FALSE(files.WriteFileAtomically(PathOf("loop"), "x"));
    EXPECT_TRUE(fs::is_symlink(folder / "loop"));
}

TEST_F(WriteFileAtomically, UpdateFileGivesTheOldContentAndKeepsAnUnchangedFile)
{
    std::vector<std::optional<std::string>> seen;
    auto append = [&](std::optional<std::string> const& old) -> std::optional<std::string> {
        seen.push_back(old);
        return old.value_or("") + "x";
    };
    ASSERT_EQ(files.UpdateFile(PathOf("my.ini"), append), Outcome::Done);
    ASSERT_EQ(files.UpdateFile(PathOf("my.ini"), append), Outcome::Done);
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>> { std::nullopt, std::string("x") }));
    EXPECT_EQ(Get("my.ini"), "xx");
    struct stat before {};
    ASSERT_EQ(::stat(PathOf("my.ini").c_str(), &before), 0);
    EXPECT_EQ(files.UpdateFile(PathOf("my.ini"), [](auto const&) { return std::optional<std::string>(); }), Outcome::Done);
    struct stat after {};
    ASSERT_EQ(::stat(PathOf("my.ini").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    EXPECT_EQ(files.UpdateFile(PathOf("fifo"), append), Outcome::Failed);
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
}

// A lock held elsewhere (another process's descriptor: flock locks belong to the open
// file) makes the update answer at once, with nothing read or written.
TEST_F(WriteFileAtomically, UpdateFileDoesNotWaitForALockHeldElsewhere)
{
    Put("my.ini", "old");
    int holder = ::open(PathOf(".my.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    bool called = false;
    auto change = [&](auto const&) {
        called = true;
        return std::optional<std::string>("new");
    };
    EXPECT_EQ(files.UpdateFile(PathOf("my.ini"), change), Outcome::Busy);
    EXPECT_FALSE(called);
    EXPECT_EQ(Get("my.ini"), "old");
    ::close(holder);
    EXPECT_EQ(files.UpdateFile(PathOf("my.ini"), change), Outcome::Done);
    EXPECT_EQ(Get("my.ini"), "new");
}

TEST_F(WriteFileAtomically, FailsWithoutTheFolderOrOnAFolder)
{
    EXPECT_FALSE(files.WriteFileAtomically(PathOf("missing/my.ini"), "x"));
    fs::create_directory(folder / "sub");
    EXPECT_FALSE(files.WriteFileAtomically(PathOf("sub"), "x"));
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    EXPECT_EQ(Names(), std::set<std::string> { "sub" });
    EXPECT_FALSE(files.WriteFileAtomically("", "x"));
}

TEST_F(WriteFileAtomically, ARelativeNameLandsInTheCurrentFolder)
{
    auto previous = fs::current_path();
    fs::current_path(folder);
    bool written = files.WriteFileAtomically("plain.ini", "p");
    fs::current_path(previous);
    EXPECT_TRUE(written);
    EXPECT_EQ(Get("plain.ini"), "p");
    EXPECT_EQ(Names(), std::set<std::string> { "plain.ini" });
}

using OpenForAppending = TemporaryFolder;

TEST_F(OpenForAppending, MakesTheFileAndWritesAtItsEnd)
{
    Put("kept.log", "old\n");
    {
        auto kept = files.OpenForAppending(PathOf("kept.log"));
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(kept->Append("one\n"));
        // A second writer lands after the first one's lines, not over them.
        auto other = files.OpenForAppending(PathOf("kept.log"));
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->Append("two\n"));
        EXPECT_TRUE(kept->Append("three\n"));
        EXPECT_EQ(Get("kept.log"), "old\none\ntwo\nthree\n");
    }
    auto made = files.OpenForAppending(PathOf("new.log"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->Append(std::string("a\0b", 3)));
    EXPECT_EQ(Get("new.log"), std::string("a\0b", 3));
}

TEST_F(OpenForAppending, FailsWithoutTheFolderOrOnAFolder)
{
    EXPECT_EQ(files.OpenForAppending(PathOf("missing/t.log")), nullptr);
    fs::create_directory(folder / "sub");
    EXPECT_EQ(files.OpenForAppending(PathOf("sub")), nullptr);
    EXPECT_EQ(files.OpenForAppending(""), nullptr);
    EXPECT_EQ(Names(), std::set<std::string> { "sub" });
}

using MakeFolders = TemporaryFolder;

TEST_F(MakeFolders, MakesMissingParentsAndAcceptsExistingFolders)
{
    EXPECT_TRUE(files.MakeFolders(PathOf("a/b/velmora")));
    EXPECT_TRUE(fs::is_directory(folder / "a/b/velmora"));
    EXPECT_TRUE(files.MakeFolders(PathOf("a/b/velmora")));
    Put("file", "");
    EXPECT_FALSE(files.MakeFolders(PathOf("file")));
    EXPECT_FALSE(files.MakeFolders(PathOf("file/sub")));
}

class Environment {
public:
    Environment(char const* name, char const* value) : m_name(name)
    {
        if (char const* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    char const* m_name;
    std::optional<std::string> m_old;
};

TEST(UserSettingsFolder, FollowsTheBaseDirectoryRules)
{
    struct FolderCase {
        char const* config;
        char const* home;
        char const* folder;
    };
    FolderCase const cases[] = {
        { "/x/cfg", "/h", "/x/cfg/velmora" },
        { "/x/cfg/", "/h", "/x/cfg/velmora" },
        { "/", "/h", "/velmora" },
        { "relative", "/h", "/h/.config/velmora" },
        { "", "/h", "/h/.config/velmora" },
        { nullptr, "/h", "/h/.config/velmora" },
        { nullptr, "/h/", "/h/.config/velmora" },
    };
    PosixFileSystem files;
    for (FolderCase const& test : cases) {
        Environment config("XDG_CONFIG_HOME", test.config);
        Environment home("HOME", test.home);
        EXPECT_EQ(files.UserSettingsFolder(), test.folder) << (test.config ? test.config : "(unset)") << " " << test.home;
    }
}

TEST(UserSettingsFolder, WithoutHomeAsksTheUserDatabase)
{
    Environment config("XDG_CONFIG_HOME", nullptr);
    Environment home("HOME", nullptr);
    std::string folder = PosixFileSystem().UserSettingsFolder();
    EXPECT_TRUE(folder.ends_with("/.config/velmora")) << folder;
    EXPECT_TRUE(folder.starts_with("/")) << folder;
}


using ReadStream = TemporaryFolder;

TEST_F(ReadStream, ReadsPipesAndFilesToTheirEnd)
{
    PosixFileSystem fileSystem;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "INFO piped\n", 11), 11);
    ::close(ends[1]);
    std::string reason;
    EXPECT_EQ(fileSystem.ReadStream("/proc/self/fd/" + std::to_string(ends[0]), reason), "INFO piped\n");
    ::close(ends[0]);
    std::ofstream(PathOf("plain.vel")) << "INFO file\n";
    EXPECT_EQ(fileSystem.ReadStream(PathOf("plain.vel"), reason), "INFO file\n");
    EXPECT_EQ(reason, "");
}

TEST_F(ReadStream, RefusesWhatIsNoScriptWithTheReason)
{
    PosixFileSystem fileSystem;
    fs::create_directory(folder / "sub");
    struct Case {
        std::string path;
        char const* reason;
    } const cases[] = {
        { PathOf("missing.vel"), "No such file or directory" },
        { PathOf("sub"), "Is a directory" },
        // It would never end.
        { "/dev/zero", "not a file, pipe or terminal" },
    };
    for (Case const& test : cases) {
        std::string reason;
        EXPECT_EQ(fileSystem.ReadStream(test.path, reason), std::nullopt) << test.path;
        EXPECT_EQ(reason, test.reason) << test.path;
    }
}

}
}
