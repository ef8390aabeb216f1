// The toolkit module's entry: the ports it makes for the runtime.

#include "platform/ModuleEntry.h"
#include "platform/qt/DbusConversationClient.h"
#include "platform/qt/QtUserInterface.h"

#include <string_view>

namespace {

void* CreatePort(char const* portName, velmora::ModuleSettings const* settings)
{
    if (std::string_view(portName) == velmora::UserInterface::ModulePortName)
        return static_cast<velmora::UserInterface*>(new velmora::QtUserInterface(*settings));
    if (std::string_view(portName) == velmora::ConversationClient::ModulePortName)
        return static_cast<velmora::ConversationClient*>(new velmora::DbusConversationClient());
    return nullptr;
}

constexpr velmora::ModuleEntry Entry { velmora::ModuleInterfaceVersion, velmora::ModuleBuildIdentity, CreatePort };

}

extern "C" __attribute__((visibility("default"))) velmora::ModuleEntry const* VelmoraModuleEntry()
{
    return &Entry;
}
