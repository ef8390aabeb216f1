#include "platform/posix/PosixFileSystem.h"

#include "platform/posix/FileUpdateLock.h"
#include "platform/posix/PosixAppendingFile.h"
#include "platform/posix/PosixReadableFile.h"
#include "platform/posix/ReplacementTarget.h"
#include "platform/posix/SystemCalls.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

// The script name that stands for standard input.
constexpr char StandardInputName[] = "-";
// A pipe may never end (yes | velmora -); a script is never this large.
constexpr std::size_t MaximumStreamSize = std::size_t { 256 } << 20;

// Makes a rename in the folder survive a power cut.
void SyncFolder(SystemCalls& calls, std::string const& folder)
{
    int descriptor = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    (void)calls.Sync(descriptor);
    calls.Close(descriptor);
}

std::string HomeFolder()
{
    if (char const* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}

bool PosixFileSystem::IsFile(std::string const& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool PosixFileSystem::IsStream(std::string const& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || S_ISCHR(status.st_mode));
}

bool PosixFileSystem::IsExecutable(std::string const& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string PosixFileSystem::AbsolutePath(std::string const& path)
{
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    if (error)
        return path;
    return absolute.lexically_normal().string();
}

std::optional<std::string> PosixFileSystem::ReadWholeFile(std::string const& path)
{
    auto file = PosixReadableFile::Open(path);
    if (!file)
        return std::nullopt;
    // Read to the end rather than to the size seen at opening: the file may grow, and
    // files under /proc report no size at all.
    std::string content;
    char buffer[65536];
    while (std::size_t count = file->ReadAt(content.size(), buffer, sizeof buffer))
        content.append(buffer, count);
    return content;
}

std::unique_ptr<ReadableFile> PosixFileSystem::OpenForReading(std::string const& path)
{
    return PosixReadableFile::Open(path);
}

std::optional<std::string> PosixFileSystem::ReadStream(std::string const& path, std::string& reason)
{
    bool standardInput = path == StandardInputName;
    int descriptor = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    auto fail = [&](std::string why) -> std::optional<std::string> {
        reason = std::move(why);
        if (!standardInput)
            ::close(descriptor);
        return std::nullopt;
    };
    // A device such as /dev/zero never ends; only what a person or a program writes counts.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return fail(std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return fail(std::strerror(EISDIR));
    bool stream = S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || ::isatty(descriptor);
    if (!stream)
        return fail("not a file, pipe or terminal");
    std::string content;
    char buffer[65536];
    for (;;) {
        if (content.size() > MaximumStreamSize)
            return fail("more than 256 MiB, too large for a script");
        ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            reason = std::strerror(errno);
        if (count <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    if (!standardInput)
        ::close(descriptor);
    if (!reason.empty())
        return std::nullopt;
    return content;
}

std::unique_ptr<AppendingFile> PosixFileSystem::OpenForAppending(std::string const& path)
{
    return PosixAppendingFile::Open(path);
}

bool PosixFileSystem::WriteFileAtomically(std::string const& path, std::string const& content)
{
    return ReplaceFile(path, content, false);
}

bool PosixFileSystem::WriteProgramAtomically(std::string const& path, std::string const& content)
{
    return ReplaceFile(path, content, true);
}

FileSystem::UpdateOutcome PosixFileSystem::UpdateFile(std::string const& path, FileChange const& change)
{
    ReplacementTarget target = ReplacementTarget::Find(path);
    if (target.kind() != ReplacementTarget::Kind::Regular && target.kind() != ReplacementTarget::Kind::Missing)
        return UpdateOutcome::Failed;
    FileUpdateLock lock(m_calls, target.folder(), target.name());
    if (lock.Busy())
        return UpdateOutcome::Busy;
    if (!lock.Held())
        return UpdateOutcome::Failed;
    // Another process may have made or replaced the file since it was looked at.
    std::optional<std::string> old;
    struct stat status {};
    if (::lstat(target.path().c_str(), &status) == 0) {
        old = ReadWholeFile(target.path());
        if (!old)
            return UpdateOutcome::Failed;
    }
    std::optional<std::string> updated = change(old);
    if (!updated)
        return UpdateOutcome::Done;
    return ReplaceFile(target.path(), *updated, false) ? UpdateOutcome::Done : UpdateOutcome::Failed;
}

bool PosixFileSystem::ReplaceFile(std::string const& path, std::string const& content, bool executable)
{
    ReplacementTarget target = ReplacementTarget::Find(path);
    switch (target.kind()) {
    case ReplacementTarget::Kind::Refused:
        return false;
    case ReplacementTarget::Kind::Stream: {
        int descriptor = target.OpenStream();
        if (descriptor < 0)
            return false;
        bool written = m_calls.WriteAll(descriptor, content);
        return m_calls.Close(descriptor) == 0 && written;
    }
    case ReplacementTarget::Kind::Regular:
        if (target.IsReadOnly())
            return false;
        break;
    case ReplacementTarget::Kind::Missing:
        break;
    }
    bool exists = target.kind() == ReplacementTarget::Kind::Regular;
    struct stat const& old = target.status();
    m_sweeper.Sweep(target.folder());

    // The temporary file sits beside the target so that the rename stays on one file system.
    std::string prefix = target.folder() + "/" + LeftoverSweeper::ReplacementPrefix(target.name());
    mode_t mode = exists ? (old.st_mode & 07777) : (executable ? 0777 : 0666);
    // A program may be run by whoever may read it.
    if (executable && exists)
        mode |= (mode & 0444) >> 2;
    int descriptor = -1;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = prefix + std::to_string(attempt) + ".tmp";
        descriptor = m_calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor < 0 && errno != EEXIST)
            return false;
    }
    if (descriptor < 0)
        return false;
    LeftoverSweeper::HoldWhileWriting(descriptor);
    if (exists) {
        // The replacement keeps the old file's owner and permissions where we may set them.
        // Only root may give a file to someone else: anyone else keeps the copy as theirs.
        [[maybe_unused]] int ownerKept = m_calls.ChangeOwner(descriptor, old.st_uid, old.st_gid);
        (void)m_calls.ChangeMode(descriptor, mode);
    }
    bool written = m_calls.WriteAll(descriptor, content) && m_calls.Sync(descriptor) == 0;
    written = m_calls.Close(descriptor) == 0 && written;
    if (!written || m_calls.Rename(temporary.c_str(), target.path().c_str()) != 0) {
        m_calls.Unlink(temporary.c_str());
        return false;
    }
    SyncFolder(m_calls, target.folder());
    return true;
}

std::string PosixFileSystem::UserSettingsFolder()
{
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base-directory rules say.
    std::string base;
    std::string leaf = "/velmora";
    if (char const* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        base = config;
    else if (base = HomeFolder(); !base.empty())
        leaf = "/.config/velmora";
    else
        return {};
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + leaf;
}

bool PosixFileSystem::MakeFolders(std::string const& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

}
