#include "platform/posix/PosixAppendingFile.h"

#include "platform/posix/WriteAll.h"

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
    return WriteAll(m_descriptor, bytes);
}

}
