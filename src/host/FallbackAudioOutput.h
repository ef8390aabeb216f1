#pragma once

#include "platform/AudioOutput.h"

namespace velmora {

// The audio output of a build without the sound module: nothing can be loaded, so PLAY
// gives the default sound and every multimedia device fails to open.
class FallbackAudioOutput final : public AudioOutput {
public:
    std::optional<SoundId> Load(std::string const&) override { return std::nullopt; }
    std::uint64_t Length(SoundId) override { return 0; }
    bool Start(SoundId, std::uint64_t, std::optional<std::uint64_t>) override { return false; }
    void Pause(SoundId) override { }
    void Resume(SoundId) override { }
    void Halt(SoundId) override { }
    SoundProgress Progress(SoundId) override { return {}; }
    void Unload(SoundId) override { }
};

}
