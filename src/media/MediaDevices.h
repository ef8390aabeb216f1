#pragma once

#include "platform/AudioOutput.h"
#include "platform/LazyPort.h"
#include "media/MediaErrors.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What a multimedia command gives back: its answer, or the error it failed with.
struct MediaAnswer {
    MediaError error { MediaError::None };
    std::string text;
};

// The devices a run has opened through the multimedia command strings, and the commands
// that drive them over the audio output. Every device is closed when this ends.
class MediaDevices {
public:
    // Waits until the condition holds, handling the runtime's events meanwhile.
    using Waiter = std::function<void(std::function<bool()> const& condition)>;

    explicit MediaDevices(LazyPort<AudioOutput>& audio);
    ~MediaDevices();
    MediaDevices(MediaDevices const&) = delete;
    MediaDevices& operator=(MediaDevices const&) = delete;

    MediaAnswer Execute(std::string_view command, Waiter const& wait);

    std::size_t OpenCount() const { return m_devices.size(); }

private:
    struct Device {
        std::string alias;
        std::string file;
        std::string_view type;
        SoundId sound { 0 };
        // Where the sound stands while it is not started (after open, stop or seek).
        std::uint64_t position { 0 };
        bool started { false };
    };
    using Words = std::vector<std::string>;

    MediaAnswer Open(Words const& words);
    MediaAnswer Play(Device& device, Words const& words, Waiter const& wait);
    MediaAnswer Seek(Device& device, Words const& words);
    MediaAnswer Close(std::string const& name);
    MediaAnswer Status(Device& device, Words const& words);
    MediaAnswer Set(Words const& words);
    MediaAnswer SystemInformation(Words const& words);
    MediaAnswer Information(Device& device, Words const& words);
    MediaAnswer Capability(Device& device, Words const& words);

    Device* Find(std::string_view name);
    std::uint64_t Position(Device& device);
    std::string_view Mode(Device& device);
    void Halt(Device& device);
    void Release(Device& device);

    LazyPort<AudioOutput>& m_audio;
    std::vector<Device> m_devices;
    int m_opened { 0 };
};

// The words of a command string: runs of characters between blanks, a double-quoted
// part (which may hold blanks) being one word without its quotes.
std::vector<std::string> MediaCommandWords(std::string_view command);

}
