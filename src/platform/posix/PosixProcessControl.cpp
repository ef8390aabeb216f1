#include "platform/posix/PosixProcessControl.h"

#include <sys/resource.h>

namespace velmora {

int PosixProcessControl::NiceValueFor(ProcessPriority priority)
{
    switch (priority) {
    case ProcessPriority::Idle:
        return 19;
    case ProcessPriority::High:
        return -10;
    case ProcessPriority::Realtime:
        return -20;
    case ProcessPriority::Normal:
        break;
    }
    return 0;
}

bool PosixProcessControl::SetPriority(ProcessPriority priority)
{
    return ::setpriority(PRIO_PROCESS, 0, NiceValueFor(priority)) == 0;
}

}
