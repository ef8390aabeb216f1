#include "platform/posix/SystemCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

std::string_view SystemCalls::NameOf(Call call)
{
    static constexpr std::string_view names[CallCount] {
        "open", "mkostemp", "read", "write", "fsync", "close", "fchown", "fchmod", "futimens", "flock", "rename", "link", "unlink",
    };
    return names[static_cast<std::size_t>(call)];
}

bool SystemCalls::Fails(Call call)
{
    std::optional<int> error = Counted(call);
    if (error)
        errno = *error;
    return error.has_value();
}

int SystemCalls::Open(char const* path, int flags, mode_t mode)
{
    return Fails(Call::Open) ? -1 : ::open(path, flags, mode);
}

int SystemCalls::MakeTemporary(char* pattern, int flags)
{
    return Fails(Call::MakeTemporary) ? -1 : ::mkostemp(pattern, flags);
}

ssize_t SystemCalls::Read(int descriptor, void* buffer, std::size_t size)
{
    return Fails(Call::Read) ? -1 : ::read(descriptor, buffer, size);
}

ssize_t SystemCalls::Write(int descriptor, void const* bytes, std::size_t size)
{
    return Fails(Call::Write) ? -1 : ::write(descriptor, bytes, size);
}

int SystemCalls::Sync(int descriptor)
{
    return Fails(Call::Sync) ? -1 : ::fsync(descriptor);
}

int SystemCalls::Close(int descriptor)
{
    if (!Fails(Call::Close))
        return ::close(descriptor);
    int error = errno;
    ::close(descriptor);
    errno = error;
    return -1;
}

int SystemCalls::ChangeOwner(int descriptor, uid_t owner, gid_t group)
{
    return Fails(Call::ChangeOwner) ? -1 : ::fchown(descriptor, owner, group);
}

int SystemCalls::ChangeMode(int descriptor, mode_t mode)
{
    return Fails(Call::ChangeMode) ? -1 : ::fchmod(descriptor, mode);
}

int SystemCalls::SetTimes(int descriptor, struct timespec const times[2])
{
    return Fails(Call::SetTimes) ? -1 : ::futimens(descriptor, times);
}

int SystemCalls::Lock(int descriptor, int operation)
{
    return Fails(Call::Lock) ? -1 : ::flock(descriptor, operation);
}

int SystemCalls::Rename(char const* from, char const* to)
{
    return Fails(Call::Rename) ? -1 : ::rename(from, to);
}

int SystemCalls::Link(char const* from, char const* to)
{
    return Fails(Call::Link) ? -1 : ::link(from, to);
}

int SystemCalls::Unlink(char const* path)
{
    return Fails(Call::Unlink) ? -1 : ::unlink(path);
}

bool SystemCalls::WriteAll(int descriptor, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = Write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}
