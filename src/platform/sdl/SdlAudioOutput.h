#pragma once

#include "platform/AudioOutput.h"

#include <atomic>
#include <map>
#include <memory>

namespace velmora {

// The audio output on SDL2 and SDL2_mixer. Sampled sounds (WAV, OGG, FLAC, MP3) are
// decoded whole and each plays on a mixer channel of its own; MIDI files play through the
// mixer's one music stream, so one MIDI sound sounds at a time. Without an audio device
// nothing loads.
class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(SdlAudioOutput const&) = delete;
    SdlAudioOutput& operator=(SdlAudioOutput const&) = delete;

    std::optional<SoundId> Load(std::string const& path) override;
    std::uint64_t Length(SoundId sound) override;
    bool Start(SoundId sound, std::uint64_t from, std::optional<std::uint64_t> to) override;
    void Pause(SoundId sound) override;
    void Resume(SoundId sound) override;
    void Halt(SoundId sound) override;
    SoundProgress Progress(SoundId sound) override;
    void Unload(SoundId sound) override;

    struct Sound;
    // The mixer's one music stream, shared by every MIDI sound: which sound holds it, and
    // a count that a pending end-of-range timer compares with to know whether it still
    // applies.
    struct MusicStream {
        SoundId owner { 0 };
        std::atomic<std::uint64_t> generation { 0 };
    };

private:
    Sound* Find(SoundId sound);
    int FreeChannel();

    bool m_ready { false };
    std::uint64_t m_bytesPerSecond { 0 };
    int m_frameBytes { 0 };
    int m_channels { 0 };
    SoundId m_next { 1 };
    std::map<SoundId, std::unique_ptr<Sound>> m_sounds;
    MusicStream m_music;
};

}
