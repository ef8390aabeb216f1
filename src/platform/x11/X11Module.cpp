// The window module's entry: other programs' windows and synthesised input on X11.

#include "platform/ModuleEntry.h"
#include "platform/x11/X11WindowSystem.h"

#include <string_view>

namespace {

void* CreatePort(char const* portName, velmora::ModuleSettings const*)
{
    if (std::string_view(portName) == velmora::WindowSystem::ModulePortName)
        return static_cast<velmora::WindowSystem*>(new velmora::X11WindowSystem());
    return nullptr;
}

constexpr velmora::ModuleEntry Entry { velmora::ModuleInterfaceVersion, velmora::ModuleBuildIdentity, CreatePort };

}

extern "C" __attribute__((visibility("default"))) velmora::ModuleEntry const* VelmoraModuleEntry()
{
    return &Entry;
}
