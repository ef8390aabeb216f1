#pragma once

#include "platform/ModuleEntry.h"

#include <memory>
#include <string_view>

namespace velmora {

// Finds, loads and checks the runtime's modules.
class ModuleLoader {
public:
    virtual ~ModuleLoader() = default;
    // A new port from the module file named (found beside the runtime, then in the
    // install folder). Throws PortUnavailable naming the file and the reason when the
    // module is missing, cannot be loaded, is of another version or build, or offers no
    // such port.
    virtual void* CreatePort(std::string_view moduleFile, std::string_view portName, ModuleSettings const& settings) = 0;
};

// The typed form: Port names itself with a static ModulePortName.
template <class Port>
std::unique_ptr<Port> CreateModulePort(ModuleLoader& loader, std::string_view moduleFile, ModuleSettings const& settings)
{
    return std::unique_ptr<Port>(static_cast<Port*>(loader.CreatePort(moduleFile, Port::ModulePortName, settings)));
}

}
