#include "platform/posix/PosixReadableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

std::unique_ptr<PosixReadableFile> PosixReadableFile::Open(std::string const& path)
{
    // Non-blocking, so that opening a pipe does not wait for a writer.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<PosixReadableFile>(new PosixReadableFile(descriptor, static_cast<std::uint64_t>(status.st_size)));
}

PosixReadableFile::~PosixReadableFile()
{
    ::close(m_descriptor);
}

std::size_t PosixReadableFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t length)
{
    std::size_t total = 0;
    while (total < length) {
        ssize_t count = ::pread(m_descriptor, buffer + total, length - total, static_cast<off_t>(offset + total));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        total += static_cast<std::size_t>(count);
    }
    return total;
}

}
