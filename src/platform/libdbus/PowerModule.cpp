// The power module's entry: power control through logind on the system bus.

#include "platform/SinglePortModule.h"
#include "platform/libdbus/LogindPowerControl.h"

VELMORA_SINGLE_PORT_MODULE(velmora::PowerControl, velmora::LogindPowerControl)
