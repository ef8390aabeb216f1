// The D-Bus module's entry: power control through logind.

#include "platform/SinglePortModule.h"
#include "platform/dbus/DbusPowerControl.h"

VELMORA_SINGLE_PORT_MODULE(velmora::PowerControl, velmora::DbusPowerControl)
