// Toolkit modules the runtime must refuse, one fault each (chosen when built).

#include "platform/ModuleEntry.h"

namespace {

void* NoPort(char const*, velmora::ModuleSettings const*)
{
    return nullptr;
}

#if defined(VELMORA_BAD_MODULE_OLD_VERSION)
constexpr velmora::ModuleEntry Entry { velmora::ModuleInterfaceVersion + 97, velmora::ModuleBuildIdentity, NoPort };
#elif defined(VELMORA_BAD_MODULE_OTHER_BUILD)
constexpr velmora::ModuleEntry Entry { velmora::ModuleInterfaceVersion, "compiler 1.0 from elsewhere", NoPort };
#elif defined(VELMORA_BAD_MODULE_NO_PORT)
constexpr velmora::ModuleEntry Entry { velmora::ModuleInterfaceVersion, velmora::ModuleBuildIdentity, NoPort };
#endif

}

#if !defined(VELMORA_BAD_MODULE_NO_ENTRY)
extern "C" __attribute__((visibility("default"))) velmora::ModuleEntry const* VelmoraModuleEntry()
{
    return &Entry;
}
#else
extern "C" __attribute__((visibility("default"))) int SomethingElse()
{
    return NoPort(nullptr, nullptr) ? 1 : 0;
}
#endif
