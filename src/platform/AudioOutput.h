#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

using SoundId = std::int64_t;

// What a loaded sound is doing now. The position counts from the start of the file.
struct SoundProgress {
    bool playing { false };  // sounding now: started, not paused, not at its end
    bool paused { false };
    std::uint64_t position { 0 };  // milliseconds
};

// Plays sound files (PLAY and the multimedia devices of @MCI). Several sounds may be
// loaded at once; each plays independently of the others.
class AudioOutput {
public:
    static constexpr std::string_view ModulePortName = "audio-output";

    virtual ~AudioOutput() = default;
    // Loads a sound file; nothing when it cannot be played: no such file, no sound
    // format known, or no audio device to play on.
    virtual std::optional<SoundId> Load(std::string const& path) = 0;
    // The sound's length in milliseconds; 0 when the format does not tell it.
    virtual std::uint64_t Length(SoundId sound) = 0;
    // Plays from a position up to an end (nothing: the end of the sound), replacing
    // whatever this sound was playing. False when it cannot start.
    virtual bool Start(SoundId sound, std::uint64_t from, std::optional<std::uint64_t> to) = 0;
    virtual void Pause(SoundId sound) = 0;
    virtual void Resume(SoundId sound) = 0;
    // Stops playing; the position stays where the sound was.
    virtual void Halt(SoundId sound) = 0;
    virtual SoundProgress Progress(SoundId sound) = 0;
    virtual void Unload(SoundId sound) = 0;
};

}
