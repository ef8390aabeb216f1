// The sound module's entry: the audio output on SDL2_mixer.

#include "platform/SinglePortModule.h"
#include "platform/sdl/SdlAudioOutput.h"

VELMORA_SINGLE_PORT_MODULE(velmora::AudioOutput, velmora::SdlAudioOutput)
