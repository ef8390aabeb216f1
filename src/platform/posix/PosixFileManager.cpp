#include "platform/posix/PosixFileManager.h"

#include "platform/posix/ReplacementTarget.h"
#include "platform/posix/SystemCalls.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

constexpr char DosAttributeName[] = "user.DOSATTRIB";
constexpr std::uint32_t StoredAttributes = AttributeHidden | AttributeSystem | AttributeArchive;

std::string NameOf(std::string const& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool CopyContent(SystemCalls& calls, int from, int to)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t count = calls.Read(from, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        if (!calls.WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(count))))
            return false;
    }
}

// The H, S and A bits stored for a file, or nothing when none are stored.
std::optional<std::uint32_t> StoredDosAttributes(std::string const& path)
{
    char value[64] {};
    ssize_t length = ::getxattr(path.c_str(), DosAttributeName, value, sizeof value - 1);
    if (length <= 0)
        return std::nullopt;
    value[length] = '\0';
    char* end = nullptr;
    unsigned long bits = std::strtoul(value, &end, 16);
    if (end == value)
        return std::nullopt;
    return static_cast<std::uint32_t>(bits) & StoredAttributes;
}

// The H, S and A bits a file has when nothing is stored for it.
std::uint32_t DefaultDosAttributes(struct stat const& status)
{
    return S_ISDIR(status.st_mode) ? 0u : static_cast<std::uint32_t>(AttributeArchive);
}

std::string Unescape(std::string const& text)
{
    // /proc/self/mountinfo writes blanks and the like as \040.
    std::string out;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\\' && index + 3 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(index + 1, 3).c_str(), nullptr, 8));
            index += 3;
        } else {
            out += text[index];
        }
    }
    return out;
}

struct MountEntry {
    std::string mountPoint;
    std::string fileSystemType;
    std::string source;
    unsigned major { 0 };
    unsigned minor { 0 };
};

// The mount that holds the (absolute, resolved) path: the longest matching mount point.
std::optional<MountEntry> MountOf(std::string const& mountTable, std::string const& path)
{
    std::ifstream mounts(mountTable);
    std::string line;
    std::optional<MountEntry> best;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        fields >> id >> parent >> device >> root >> mountPoint;
        std::string field;
        while (fields >> field && field != "-") {
        }
        MountEntry entry;
        fields >> entry.fileSystemType >> entry.source;
        entry.mountPoint = Unescape(mountPoint);
        entry.source = Unescape(entry.source);
        std::sscanf(device.c_str(), "%u:%u", &entry.major, &entry.minor);
        std::string const& point = entry.mountPoint;
        bool contains = path == point || point == "/" || (path.size() > point.size() && path.compare(0, point.size(), point) == 0 && path[point.size()] == '/');
        if (contains && (!best || point.size() >= best->mountPoint.size()))
            best = entry;
    }
    return best;
}

std::string LabelOf(MountEntry const& mount)
{
    DIR* labels = ::opendir("/dev/disk/by-label");
    if (!labels)
        return {};
    std::string label;
    while (dirent* entry = ::readdir(labels)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat status {};
        std::string link = std::string("/dev/disk/by-label/") + entry->d_name;
        if (::stat(link.c_str(), &status) == 0 && S_ISBLK(status.st_mode) && major(status.st_rdev) == mount.major
            && minor(status.st_rdev) == mount.minor) {
            label = Unescape(entry->d_name);
            break;
        }
    }
    ::closedir(labels);
    // udev writes some bytes of labels as \xNN.
    std::string out;
    for (std::size_t index = 0; index < label.size(); ++index) {
        if (label.compare(index, 2, "\\x") == 0 && index + 3 < label.size()) {
            out += static_cast<char>(std::strtol(label.substr(index + 2, 2).c_str(), nullptr, 16));
            index += 3;
        } else {
            out += label[index];
        }
    }
    return out;
}

bool IsRemovable(MountEntry const& mount)
{
    // A partition's own folder has no "removable"; its disk's folder, one level up, has.
    std::string base = "/sys/dev/block/" + std::to_string(mount.major) + ":" + std::to_string(mount.minor);
    for (std::string candidate : { base + "/removable", base + "/../removable" }) {
        std::ifstream flag(candidate);
        int value = 0;
        if (flag >> value)
            return value == 1;
    }
    return false;
}

VolumeType TypeOf(MountEntry const& mount)
{
    static constexpr char const* network[] = { "nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "afs", "ceph", "glusterfs", "davfs" };
    for (char const* type : network) {
        if (mount.fileSystemType == type)
            return VolumeType::Network;
    }
    if (mount.fileSystemType == "iso9660" || mount.fileSystemType == "udf")
        return VolumeType::CdRom;
    if (mount.fileSystemType == "tmpfs" || mount.fileSystemType == "ramfs")
        return VolumeType::Ram;
    return IsRemovable(mount) ? VolumeType::Removable : VolumeType::Fixed;
}

// The type of a file system the mount table does not list (a chroot, some containers),
// told by the number the kernel gives it.
VolumeType TypeOfFileSystemNumber(unsigned long number)
{
    struct NumberType {
        unsigned long number;
        VolumeType type;
    };
    static constexpr NumberType known[] = {
        { 0x6969, VolumeType::Network },       // nfs
        { 0xFF534D42, VolumeType::Network },   // cifs
        { 0xFE534D42, VolumeType::Network },   // smb3
        { 0x517B, VolumeType::Network },       // smbfs
        { 0x01021997, VolumeType::Network },   // 9p
        { 0x5346414F, VolumeType::Network },   // afs
        { 0x00C36400, VolumeType::Network },   // ceph
        { 0x9660, VolumeType::CdRom },         // iso9660
        { 0x15013346, VolumeType::CdRom },     // udf
        { 0x01021994, VolumeType::Ram },       // tmpfs
        { 0x858458F6, VolumeType::Ram },       // ramfs
    };
    for (NumberType const& entry : known) {
        if (entry.number == number)
            return entry.type;
    }
    return VolumeType::Fixed;
}

FileIdentity IdentityOf(struct stat const& status)
{
    return FileIdentity { static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino) };
}

// The source's permissions for the copy. A set-user-id or set-group-id bit would hand the
// source owner's rights to whoever owns the copy (root, when root copies): each is kept only
// where the copy has the same owner or group as the source, as cp does.
mode_t CopyMode(struct stat const& source, int copy)
{
    mode_t mode = source.st_mode & 07777;
    struct stat made {};
    if (::fstat(copy, &made) != 0)
        return mode & ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (made.st_uid != source.st_uid)
        mode &= ~static_cast<mode_t>(S_ISUID);
    if (made.st_gid != source.st_gid)
        mode &= ~static_cast<mode_t>(S_ISGID);
    return mode;
}

}

bool PosixFileManager::CopyFile(std::string const& source, std::string const& target, bool failIfExists)
{
    // Non-blocking, so that a pipe without a writer is refused rather than waited for.
    int from = m_calls.Open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (from < 0)
        return false;
    struct stat status {};
    if (::fstat(from, &status) != 0 || !S_ISREG(status.st_mode)) {
        m_calls.Close(from);
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    struct stat existing {};
    ReplacementTarget where = ReplacementTarget::Find(target);
    bool exists = failIfExists && ::lstat(target.c_str(), &existing) == 0;
    bool refused = exists || where.kind() == ReplacementTarget::Kind::Refused || where.IsReadOnly();
    if (refused) {
        m_calls.Close(from);
        errno = exists ? EEXIST : EACCES;
        return false;
    }
    if (where.kind() == ReplacementTarget::Kind::Stream) {
        int to = where.OpenStream();
        bool copied = to >= 0 && CopyContent(m_calls, from, to);
        copied = to >= 0 && m_calls.Close(to) == 0 && copied;
        m_calls.Close(from);
        return copied;
    }
    // Written beside the target and moved into place at the end, so that a failed copy
    // leaves no half-written target behind.
    m_sweeper.Sweep(where.folder());
    std::string temporary = where.folder() + "/" + LeftoverSweeper::CopyPattern();
    int to = m_calls.MakeTemporary(temporary.data(), O_CLOEXEC);
    if (to < 0) {
        m_calls.Close(from);
        return false;
    }
    LeftoverSweeper::HoldWhileWriting(to);
    bool copied = CopyContent(m_calls, from, to) && m_calls.ChangeMode(to, CopyMode(status, to)) == 0;
    if (copied) {
        // The copy keeps the source's last-write time.
        struct timespec times[2] = { { 0, UTIME_OMIT }, status.st_mtim };
        copied = m_calls.SetTimes(to, times) == 0 && m_calls.Sync(to) == 0;
    }
    m_calls.Close(from);
    copied = m_calls.Close(to) == 0 && copied;
    if (copied) {
        // link() refuses an existing target; rename() replaces it in one step.
        copied = failIfExists ? m_calls.Link(temporary.c_str(), where.path().c_str()) == 0 : m_calls.Rename(temporary.c_str(), where.path().c_str()) == 0;
    }
    if (failIfExists || !copied)
        m_calls.Unlink(temporary.c_str());
    return copied;
}

bool PosixFileManager::MoveFile(std::string const& source, std::string const& target)
{
#if defined(RENAME_NOREPLACE)
    // Linux renames without replacing in one step; other systems check, then rename.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A system or file system without the no-replace flag: check, then rename.
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool PosixFileManager::DeleteFile(std::string const& path)
{
    // A read-only file is not deleted, as scripts expect of read-only files.
    auto attributes = Attributes(path);
    if (!attributes)
        return false;
    if (*attributes & (AttributeReadOnly | AttributeDirectory)) {
        errno = (*attributes & AttributeDirectory) ? EISDIR : EACCES;
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

std::optional<LocalDateTime> PosixFileManager::LastWriteTime(std::string const& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    struct tm local {};
    if (!::localtime_r(&status.st_mtime, &local))
        return std::nullopt;
    return LocalDateTime { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec };
}

bool PosixFileManager::SetLastWriteTime(std::string const& path, LocalDateTime const& time)
{
    struct tm local {};
    local.tm_year = time.year - 1900;
    local.tm_mon = time.month - 1;
    local.tm_mday = time.day;
    local.tm_hour = time.hour;
    local.tm_min = time.minute;
    local.tm_sec = time.second;
    local.tm_isdst = -1;
    time_t seconds = ::mktime(&local);
    if (seconds == static_cast<time_t>(-1))
        return false;
    struct timespec times[2] = { { 0, UTIME_OMIT }, { seconds, 0 } };
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool PosixFileManager::CanOpenForWriting(std::string const& path)
{
    // Non-blocking, so that a pipe without a reader does not hold the run; a read-only
    // file (the owner's bit) is refused for root too.
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return false;
    struct stat status {};
    bool writable = ::fstat(descriptor, &status) == 0 && (status.st_mode & S_IWUSR);
    ::close(descriptor);
    return writable;
}

std::optional<std::uint32_t> PosixFileManager::Attributes(std::string const& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    std::uint32_t attributes = StoredDosAttributes(path).value_or(DefaultDosAttributes(status));
    if (S_ISDIR(status.st_mode))
        attributes |= AttributeDirectory;
    if (!(status.st_mode & S_IWUSR))
        attributes |= AttributeReadOnly;
    std::string name = NameOf(path);
    if (!name.empty() && name.front() == '.' && name != "." && name != "..")
        attributes |= AttributeHidden;
    return attributes;
}

bool PosixFileManager::SetAttributes(std::string const& path, std::uint32_t attributes)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false;
    mode_t mode = status.st_mode & 07777;
    mode = (attributes & AttributeReadOnly) ? (mode & ~static_cast<mode_t>(S_IWUSR)) : (mode | S_IWUSR);
    if (mode != (status.st_mode & 07777) && ::chmod(path.c_str(), mode) != 0)
        return false;

    std::uint32_t wanted = attributes & StoredAttributes;
    auto stored = StoredDosAttributes(path);
    if (!stored && wanted == DefaultDosAttributes(status))
        return true;
    if (stored && *stored == wanted)
        return true;
    char value[16];
    int length = std::snprintf(value, sizeof value, "0x%x", wanted);
    // Where the file system refuses extended attributes, only read-only can change.
    return ::setxattr(path.c_str(), DosAttributeName, value, static_cast<std::size_t>(length), 0) == 0;
}

bool PosixFileManager::CreateDirectory(std::string const& path)
{
    return ::mkdir(path.c_str(), 0777) == 0;
}

bool PosixFileManager::ChangeDirectory(std::string const& path)
{
    return ::chdir(path.c_str()) == 0;
}

bool PosixFileManager::RemoveDirectory(std::string const& path)
{
    return ::rmdir(path.c_str()) == 0;
}

std::string PosixFileManager::CurrentDirectory()
{
    std::vector<char> buffer(PATH_MAX);
    if (!::getcwd(buffer.data(), buffer.size()))
        return {};
    return buffer.data();
}

std::optional<std::vector<DirectoryEntry>> PosixFileManager::ListDirectory(std::string const& folder)
{
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!directory)
        return std::nullopt;
    std::vector<DirectoryEntry> entries;
    std::string prefix = folder.empty() ? std::string {} : (folder.back() == '/' ? folder : folder + "/");
    while (dirent* found = ::readdir(directory)) {
        std::string name = found->d_name;
        if (name == "." || name == "..")
            continue;
        std::string path = prefix + name;
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0)
            continue;
        DirectoryEntry entry;
        entry.name = name;
        entry.identity = IdentityOf(status);
        entry.size = static_cast<std::uint64_t>(status.st_size);
        entry.attributes = Attributes(path).value_or(0);
        if (auto time = LastWriteTime(path))
            entry.lastWrite = *time;
        entries.push_back(std::move(entry));
    }
    ::closedir(directory);
    return entries;
}

std::optional<FileIdentity> PosixFileManager::Identity(std::string const& path)
{
    struct stat status {};
    if (::stat(path.empty() ? "." : path.c_str(), &status) != 0)
        return std::nullopt;
    return IdentityOf(status);
}

std::optional<std::string> PosixFileManager::ExistingAbsolutePath(std::string const& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string absolute = resolved;
    std::free(resolved);
    return absolute;
}

std::string PosixFileManager::FailureReason()
{
    // Every refusal above leaves its reason in errno, set by the system or by the check
    // that refused.
    return errno ? std::strerror(errno) : std::string {};
}

std::optional<VolumeInformation> PosixFileManager::Volume(std::string const& path)
{
    struct statvfs sizes {};
    if (::statvfs(path.c_str(), &sizes) != 0)
        return std::nullopt;
    VolumeInformation volume;
    volume.freeBytes = static_cast<std::uint64_t>(sizes.f_bavail) * sizes.f_frsize;
    volume.totalBytes = static_cast<std::uint64_t>(sizes.f_blocks) * sizes.f_frsize;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved) {
        if (auto mount = MountOf(m_mountTable, resolved)) {
            volume.type = TypeOf(*mount);
            volume.label = LabelOf(*mount);
        }
        std::free(resolved);
    }
    if (struct statfs fileSystem {}; !volume.type && ::statfs(path.c_str(), &fileSystem) == 0)
        volume.type = TypeOfFileSystemNumber(static_cast<unsigned long>(fileSystem.f_type));
    return volume;
}

}
