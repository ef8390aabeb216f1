// The sound module's entry: the audio output on SDL2_mixer.

#include "platform/ModuleEntry.h"
#include "platform/sdl/SdlAudioOutput.h"

#include <string_view>

namespace {

void* CreatePort(char const* portName, velmora::ModuleSettings const*)
{
    if (std::string_view(portName) == velmora::AudioOutput::ModulePortName)
        return static_cast<velmora::AudioOutput*>(new velmora::SdlAudioOutput());
    return nullptr;
}

constexpr velmora::ModuleEntry Entry { velmora::ModuleInterfaceVersion, velmora::ModuleBuildIdentity, CreatePort };

}

extern "C" __attribute__((visibility("default"))) velmora::ModuleEntry const* VelmoraModuleEntry()
{
    return &Entry;
}
