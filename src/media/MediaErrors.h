#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// The multimedia command interface's own error numbers; @MCI answers a failed command
// with the text of its number. docs/reference.md lists them.
enum class MediaError : std::int32_t {
    None = 0,
    UnknownCommand = 1,
    MissingParameter = 2,
    DeviceNotOpen = 3,
    CannotLoad = 4,
    AliasInUse = 5,
    BadParameter = 6,
    Unsupported = 7,
    OutOfRange = 8,
    NoSuchDevice = 9,
    CannotStart = 10,
};

struct MediaErrorText {
    MediaError error;
    std::string_view text;
};

inline constexpr MediaErrorText MediaErrorTexts[] = {
    { MediaError::UnknownCommand, "The command is not one the multimedia interface knows." },
    { MediaError::MissingParameter, "The command is missing a device, a file or a value." },
    { MediaError::DeviceNotOpen, "No open device has that name." },
    { MediaError::CannotLoad, "The file cannot be opened, or it holds no sound that can be played here." },
    { MediaError::AliasInUse, "That name already belongs to an open device." },
    { MediaError::BadParameter, "A word of the command is not valid here." },
    { MediaError::Unsupported, "The device cannot do this." },
    { MediaError::OutOfRange, "The position lies beyond the end of the sound." },
    { MediaError::NoSuchDevice, "That device is not available on this system." },
    { MediaError::CannotStart, "The sound cannot be played now." },
};

constexpr std::string_view MediaErrorMessage(MediaError error)
{
    for (MediaErrorText const& entry : MediaErrorTexts) {
        if (entry.error == error)
            return entry.text;
    }
    return MediaErrorTexts[0].text;
}

}
