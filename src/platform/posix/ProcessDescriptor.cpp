#include "platform/posix/ProcessDescriptor.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace velmora {

// Through the system call: the C library's declaration of it lacks C linkage in places.
int OpenProcessDescriptor(pid_t child)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
}

}
