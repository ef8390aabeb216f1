#include "platform/posix/PosixAppendingFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace velmora {

std::unique_ptr<PosixAppendingFile> PosixAppendingFile::Open(std::string const& path)
{
    int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    return std::unique_ptr<PosixAppendingFile>(new PosixAppendingFile(descriptor));
}

PosixAppendingFile::~PosixAppendingFile()
{
    ::close(m_descriptor);
}

bool PosixAppendingFile::Append(std::string_view bytes)
{
    std::size_t total = 0;
    while (total < bytes.size()) {
        ssize_t count = ::write(m_descriptor, bytes.data() + total, bytes.size() - total);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        total += static_cast<std::size_t>(count);
    }
    return true;
}

}
