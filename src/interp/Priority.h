#pragma once

#include "platform/ProcessControl.h"

#include <string_view>

namespace velmora {

// HIGH, REALTIME and IDLE by the keyword rule; anything else is normal priority.
ProcessPriority PriorityClassFromWord(std::string_view word);

}
