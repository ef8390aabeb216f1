#pragma once

#include <sys/types.h>

namespace velmora {

// A descriptor that becomes readable when the child ends (close-on-exec); -1 on kernels
// without process descriptors or when none can be opened.
int OpenProcessDescriptor(pid_t child);

}
