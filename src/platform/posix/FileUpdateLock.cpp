#include "platform/posix/FileUpdateLock.h"

#include "platform/posix/SystemCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velmora {

FileUpdateLock::FileUpdateLock(SystemCalls& calls, std::string const& folder, std::string const& name)
    : m_calls(calls)
{
    std::string path = folder + "/." + name + ".lock";
    int descriptor = m_calls.Open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return;
    int locked = -1;
    do
        locked = m_calls.Lock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        m_busy = errno == EWOULDBLOCK;
        m_calls.Close(descriptor);
        return;
    }
    m_descriptor = descriptor;
}

FileUpdateLock::~FileUpdateLock()
{
    if (m_descriptor >= 0)
        m_calls.Close(m_descriptor);
}

}
