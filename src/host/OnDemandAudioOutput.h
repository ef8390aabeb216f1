#pragma once

#include "platform/AudioOutput.h"
#include "platform/LazyPort.h"

namespace velmora {

// The audio output as the core sees it: the sound module is loaded by the first sound a
// script loads, so that a silent script never starts the audio library.
class OnDemandAudioOutput final : public AudioOutput {
public:
    // An empty factory: the fallback answers every call.
    OnDemandAudioOutput(AudioOutput& fallback, LazyPort<AudioOutput>::Factory factory);

    std::optional<SoundId> Load(std::string const& path) override;
    std::uint64_t Length(SoundId sound) override;
    bool Start(SoundId sound, std::uint64_t from, std::optional<std::uint64_t> to) override;
    void Pause(SoundId sound) override;
    void Resume(SoundId sound) override;
    void Halt(SoundId sound) override;
    SoundProgress Progress(SoundId sound) override;
    void Unload(SoundId sound) override;

    // Ends the audio output before the process exits.
    void Shutdown() { m_port.Reset(); }

private:
    LazyPort<AudioOutput> m_port;
};

}
