#pragma once

// The entry of a module that makes one port: the port class names itself
// (ModulePortName), the adapter is made with the settings it is given or without them.

#include "platform/ModuleEntry.h"

#include <string_view>

namespace velmora {

template <class Port, class Adapter>
void* CreateSinglePort(char const* portName, ModuleSettings const*)
{
    if (std::string_view(portName) == Port::ModulePortName)
        return static_cast<Port*>(new Adapter());
    return nullptr;
}

}

#define VELMORA_SINGLE_PORT_MODULE(PortClass, AdapterClass)                                                                                 \
    namespace {                                                                                                                       \
    constexpr velmora::ModuleEntry SinglePortEntry { velmora::ModuleInterfaceVersion, velmora::ModuleBuildIdentity,                  \
        velmora::CreateSinglePort<PortClass, AdapterClass> };                                                                         \
    }                                                                                                                                 \
    extern "C" __attribute__((visibility("default"))) velmora::ModuleEntry const* VelmoraModuleEntry()                              \
    {                                                                                                                                 \
        return &SinglePortEntry;                                                                                                      \
    }
