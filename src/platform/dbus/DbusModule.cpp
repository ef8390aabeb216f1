// The D-Bus module's entry: power control through logind.

#include "platform/ModuleEntry.h"
#include "platform/dbus/DbusPowerControl.h"

#include <string_view>

namespace {

void* CreatePort(char const* portName, velmora::ModuleSettings const*)
{
    if (std::string_view(portName) == velmora::PowerControl::ModulePortName)
        return static_cast<velmora::PowerControl*>(new velmora::DbusPowerControl());
    return nullptr;
}

constexpr velmora::ModuleEntry Entry { velmora::ModuleInterfaceVersion, velmora::ModuleBuildIdentity, CreatePort };

}

extern "C" __attribute__((visibility("default"))) velmora::ModuleEntry const* VelmoraModuleEntry()
{
    return &Entry;
}
