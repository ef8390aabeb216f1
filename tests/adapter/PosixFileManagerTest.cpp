#include "platform/posix/PosixFileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// In a chroot or a container the mount table may not list the folder's mount; the type
// then comes from the file system itself.
TEST(Volume, WithoutTheMountInTheTableTheTypeStillComes)
{
    for (std::string table : { "/nonexistent/mountinfo", "/dev/null" }) {
        PosixFileManager files(table);
        auto volume = files.Volume("/");
        ASSERT_TRUE(volume.has_value()) << table;
        EXPECT_TRUE(volume->type.has_value()) << table;
        EXPECT_EQ(volume->label, "") << table;
        EXPECT_GT(volume->totalBytes, 0u) << table;
    }
    // /dev/shm is a memory file system wherever it exists.
    struct stat status {};
    if (::stat("/dev/shm", &status) == 0) {
        auto shared = PosixFileManager("/nonexistent").Volume("/dev/shm");
        ASSERT_TRUE(shared && shared->type);
        EXPECT_EQ(*shared->type, VolumeType::Ram);
    }
}

class CopyFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-copy-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::ofstream(folder / "src.txt") << "content";
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    std::string PathOf(std::string const& name) const { return (folder / name).string(); }

    fs::path folder;
    PosixFileManager files;
};

// Neither a pipe as source nor one without a reader as target makes the copy wait.
TEST_F(CopyFile, APipeWithoutPartnerIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(files.CopyFile(PathOf("fifo"), PathOf("out.txt"), false));
    EXPECT_FALSE(fs::exists(folder / "out.txt"));
    EXPECT_FALSE(files.CopyFile(PathOf("src.txt"), PathOf("fifo"), false));
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
}

TEST_F(CopyFile, AReadOnlyTargetIsKeptEvenForRoot)
{
    std::ofstream(folder / "ro.txt") << "precious";
    ASSERT_EQ(::chmod(PathOf("ro.txt").c_str(), 0444), 0);
    EXPECT_FALSE(files.CopyFile(PathOf("src.txt"), PathOf("ro.txt"), false));
    std::ifstream stream(PathOf("ro.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator {}), 2);
}

// A set-id bit is the source owner's (or group's) right; on a copy owned by someone else it
// would hand root's rights to a file anyone could have placed.
TEST_F(CopyFile, SetIdBitsStayOnlyWithTheSameOwnerOrGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file another owner needs root";
    struct passwd const* nobody = ::getpwnam("nobody");
    struct group const* nogroup = ::getgrnam("nogroup");
    ASSERT_TRUE(nobody && nogroup);
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t copied;
    };
    Case const cases[] = {
        { nobody->pw_uid, nogroup->gr_gid, 0755 },
        { nobody->pw_uid, ::getegid(), 02755 },
        { ::geteuid(), nogroup->gr_gid, 04755 },
        { ::geteuid(), ::getegid(), 06755 },
    };
    for (Case const& test : cases) {
        std::string source = PathOf("program");
        std::string copy = PathOf("copy");
        std::ofstream(source) << "#!/bin/sh\n";
        ASSERT_EQ(::chown(source.c_str(), test.owner, test.group), 0);
        ASSERT_EQ(::chmod(source.c_str(), 06755), 0);
        ASSERT_TRUE(files.CopyFile(source, copy, false));
        struct stat status {};
        ASSERT_EQ(::stat(copy.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, test.copied) << "owner " << test.owner << " group " << test.group;
        EXPECT_EQ(status.st_uid, ::geteuid());
        fs::remove(source);
        fs::remove(copy);
    }
}

}
}
