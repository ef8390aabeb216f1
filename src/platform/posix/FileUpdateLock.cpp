#include "platform/posix/FileUpdateLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velmora {

FileUpdateLock::FileUpdateLock(std::string const& folder, std::string const& name)
{
    std::string path = folder + "/." + name + ".lock";
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return;
    int locked = -1;
    do
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        m_busy = errno == EWOULDBLOCK;
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
}

FileUpdateLock::~FileUpdateLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

}
