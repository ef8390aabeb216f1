#pragma once

#include "interp/Runtime.h"
#include "interp/SubsystemState.h"
#include "platform/AudioOutput.h"
#include "platform/LazyPort.h"
#include "media/MediaDevices.h"

#include <optional>

namespace velmora {

// The sounds a run has made: the one PLAY sound and the multimedia devices. The run's
// end stops and releases them all.
class SoundState final : public SubsystemState {
public:
    static constexpr SubsystemSlot Slot = SubsystemSlot::Sound;

    ~SoundState() override;

    // The audio output this run plays on; set on the first use.
    void Attach(LazyPort<AudioOutput>& audio) { m_audio = &audio; }

    // Stops and releases the sound of the last PLAY, if any.
    void EndPlayedSound();
    void SetPlayedSound(SoundId sound) { m_played = sound; }

    MediaDevices& Devices();

private:
    LazyPort<AudioOutput>* m_audio { nullptr };
    std::optional<SoundId> m_played;
    // Before the played sound's release in the destructor: devices go first.
    std::optional<MediaDevices> m_devices;
};

// The run's sound state, attached to its audio output.
SoundState& SoundStateOf(Runtime& runtime);

}
