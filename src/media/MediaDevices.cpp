#include "media/MediaDevices.h"

#include "interp/Conversions.h"
#include "interp/Text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace velmora {

namespace {

constexpr std::string_view WaveAudio = "waveaudio";
constexpr std::string_view Sequencer = "sequencer";
constexpr std::string_view MpegVideo = "mpegvideo";

struct DeviceType {
    std::string_view name;
    std::string_view product;
};

// The device types this runtime plays, all on the one audio output.
constexpr std::array<DeviceType, 3> DeviceTypes { {
    { WaveAudio, "Velmora wave audio" },
    { Sequencer, "Velmora MIDI sequencer" },
    { MpegVideo, "Velmora compressed audio" },
} };

// Device names that name no file and that this runtime has no device for.
constexpr std::array<std::string_view, 8> AbsentDevices { "cdaudio", "videodisc", "vcr", "overlay", "scanner", "dat", "digitalvideo", "avivideo" };

struct ExtensionType {
    std::string_view extension;
    std::string_view type;
};

// A file opened without "type" takes its device type from its extension; any other
// extension is compressed audio.
constexpr std::array<ExtensionType, 6> ExtensionTypes { {
    { ".wav", WaveAudio },
    { ".wave", WaveAudio },
    { ".mid", Sequencer },
    { ".midi", Sequencer },
    { ".rmi", Sequencer },
    { ".kar", Sequencer },
} };

struct CapabilityAnswer {
    std::string_view item;
    std::string_view answer;  // empty: the device's type
};

constexpr std::array<CapabilityAnswer, 10> Capabilities { {
    { "can play", "true" },
    { "can record", "false" },
    { "can save", "false" },
    { "can eject", "false" },
    { "has audio", "true" },
    { "has video", "false" },
    { "uses files", "true" },
    { "compound device", "true" },
    { "device type", "" },
    { "can freeze", "false" },
} };

enum class Verb { Open, Play, Pause, Resume, Stop, Seek, Close, Status, Set, SystemInformation, Information, Capability };

struct VerbRow {
    std::string_view word;
    Verb verb;
};

// The command strings this runtime understands, by their first word.
constexpr std::array<VerbRow, 12> Verbs { {
    { "open", Verb::Open },
    { "play", Verb::Play },
    { "pause", Verb::Pause },
    { "resume", Verb::Resume },
    { "stop", Verb::Stop },
    { "seek", Verb::Seek },
    { "close", Verb::Close },
    { "status", Verb::Status },
    { "set", Verb::Set },
    { "sysinfo", Verb::SystemInformation },
    { "info", Verb::Information },
    { "capability", Verb::Capability },
} };

constexpr std::string_view TimeFormat = "milliseconds";
constexpr std::array<std::string_view, 2> TimeFormatWords { "milliseconds", "ms" };

MediaAnswer Failure(MediaError error)
{
    return { error, std::string(MediaErrorMessage(error)) };
}

MediaAnswer Answer(std::string text)
{
    return { MediaError::None, std::move(text) };
}

bool Is(std::string const& word, std::string_view expected)
{
    return EqualIgnoringCase(word, expected);
}

// The words from index on, joined by single blanks and lower-cased: "time format".
std::string Phrase(std::vector<std::string> const& words, std::size_t from)
{
    std::string phrase;
    for (std::size_t index = from; index < words.size(); ++index) {
        if (!phrase.empty())
            phrase += ' ';
        for (char character : words[index])
            phrase += (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a') : character;
    }
    return phrase;
}

std::optional<std::uint64_t> Milliseconds(std::string const& word)
{
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

std::string_view TypeByName(std::string const& name)
{
    for (DeviceType const& type : DeviceTypes) {
        if (Is(name, type.name))
            return type.name;
    }
    return {};
}

std::string_view TypeOfFile(std::string const& file)
{
    for (ExtensionType const& row : ExtensionTypes) {
        if (file.size() > row.extension.size() && EqualIgnoringCase(std::string_view(file).substr(file.size() - row.extension.size()), row.extension))
            return row.type;
    }
    return MpegVideo;
}

// "notify" asks for a message to a window, which scripts do not have; "wait" is read by
// the commands that take time. Neither changes what the other words mean.
std::vector<std::string> WithoutFlags(std::vector<std::string> words, bool& wait)
{
    wait = false;
    std::erase_if(words, [&](std::string const& word) {
        if (Is(word, "wait")) {
            wait = true;
            return true;
        }
        return Is(word, "notify");
    });
    return words;
}

}

std::vector<std::string> MediaCommandWords(std::string_view command)
{
    std::vector<std::string> words;
    std::size_t index = 0;
    auto blank = [](char character) { return character == ' ' || character == '\t' || character == '\r' || character == '\n'; };
    while (index < command.size()) {
        if (blank(command[index])) {
            ++index;
            continue;
        }
        std::string word;
        if (command[index] == '"') {
            std::size_t close = command.find('"', index + 1);
            std::size_t end = close == std::string_view::npos ? command.size() : close;
            word.assign(command.substr(index + 1, end - index - 1));
            index = close == std::string_view::npos ? end : close + 1;
        } else {
            while (index < command.size() && !blank(command[index]))
                word += command[index++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

MediaDevices::MediaDevices(LazyPort<AudioOutput>& audio)
    : m_audio(audio)
{
}

MediaDevices::~MediaDevices()
{
    for (Device& device : m_devices)
        Release(device);
}

MediaAnswer MediaDevices::Execute(std::string_view command, Waiter const& wait)
{
    bool waitWord = false;
    Words words = WithoutFlags(MediaCommandWords(command), waitWord);
    auto verb = words.empty() ? Verbs.end() : std::find_if(Verbs.begin(), Verbs.end(), [&](VerbRow const& row) { return Is(words[0], row.word); });
    if (verb == Verbs.end())
        return Failure(MediaError::UnknownCommand);
    if (verb->verb == Verb::Open)
        return Open(words);
    if (verb->verb == Verb::SystemInformation)
        return SystemInformation(words);
    if (words.size() < 2)
        return Failure(MediaError::MissingParameter);
    if (verb->verb == Verb::Close)
        return Close(words[1]);
    Device* device = Find(words[1]);
    if (!device)
        return Failure(MediaError::DeviceNotOpen);
    switch (verb->verb) {
    case Verb::Play:
        return Play(*device, words, waitWord ? wait : Waiter());
    case Verb::Seek:
        return Seek(*device, words);
    case Verb::Status:
        return Status(*device, words);
    case Verb::Set:
        return Set(words);
    case Verb::Information:
        return Information(*device, words);
    case Verb::Capability:
        return Capability(*device, words);
    default:
        break;
    }
    // Pause, resume and stop take the device alone.
    if (words.size() > 2)
        return Failure(MediaError::BadParameter);
    SoundProgress progress = device->started ? m_audio->Progress(device->sound) : SoundProgress {};
    if (verb->verb == Verb::Pause && progress.playing)
        m_audio->Pause(device->sound);
    else if (verb->verb == Verb::Resume && progress.paused)
        m_audio->Resume(device->sound);
    else if (verb->verb == Verb::Stop)
        Halt(*device);
    return Answer("");
}

MediaAnswer MediaDevices::Open(Words const& words)
{
    if (words.size() < 2)
        return Failure(MediaError::MissingParameter);
    std::string const& element = words[1];
    std::string alias = element;
    std::string_view type;
    for (std::size_t index = 2; index < words.size(); ++index) {
        if (Is(words[index], "shareable"))
            continue;
        if (index + 1 >= words.size())
            return Failure(Is(words[index], "type") || Is(words[index], "alias") ? MediaError::MissingParameter : MediaError::BadParameter);
        if (Is(words[index], "type")) {
            type = TypeByName(words[++index]);
            if (type.empty())
                return Failure(MediaError::NoSuchDevice);
        } else if (Is(words[index], "alias")) {
            alias = words[++index];
        } else {
            return Failure(MediaError::BadParameter);
        }
    }
    for (std::string_view absent : AbsentDevices) {
        if (Is(element, absent))
            return Failure(MediaError::NoSuchDevice);
    }
    // A device type alone would open a device for recording, which this runtime does not do.
    if (!TypeByName(element).empty())
        return Failure(MediaError::Unsupported);
    if (Is(alias, "all") || Find(alias))
        return Failure(MediaError::AliasInUse);
    std::optional<SoundId> sound = m_audio->Load(element);
    if (!sound)
        return Failure(MediaError::CannotLoad);
    m_devices.push_back(Device { alias, element, type.empty() ? TypeOfFile(element) : type, *sound });
    return Answer(IntegerToText(++m_opened));
}

MediaAnswer MediaDevices::Play(Device& device, Words const& words, Waiter const& wait)
{
    std::optional<std::uint64_t> from;
    std::optional<std::uint64_t> to;
    for (std::size_t index = 2; index < words.size(); index += 2) {
        if (index + 1 >= words.size())
            return Failure(MediaError::MissingParameter);
        std::optional<std::uint64_t> value = Milliseconds(words[index + 1]);
        if (!value)
            return Failure(MediaError::BadParameter);
        if (Is(words[index], "from"))
            from = value;
        else if (Is(words[index], "to"))
            to = value;
        else
            return Failure(MediaError::BadParameter);
    }
    std::uint64_t length = m_audio->Length(device.sound);
    std::uint64_t start = from.value_or(Position(device));
    if (length > 0 && (start > length || (to && *to > length)))
        return Failure(MediaError::OutOfRange);
    if (to && *to < start)
        return Failure(MediaError::OutOfRange);
    if (!m_audio->Start(device.sound, start, to))
        return Failure(MediaError::CannotStart);
    device.started = true;
    if (wait) {
        SoundId sound = device.sound;
        wait([this, sound] { return !m_audio->Progress(sound).playing && !m_audio->Progress(sound).paused; });
    }
    return Answer("");
}

MediaAnswer MediaDevices::Seek(Device& device, Words const& words)
{
    if (words.size() < 4 || !Is(words[2], "to"))
        return Failure(words.size() < 4 ? MediaError::MissingParameter : MediaError::BadParameter);
    if (words.size() > 4)
        return Failure(MediaError::BadParameter);
    std::uint64_t length = m_audio->Length(device.sound);
    std::optional<std::uint64_t> target;
    if (Is(words[3], "start"))
        target = 0;
    else if (Is(words[3], "end"))
        target = length;
    else
        target = Milliseconds(words[3]);
    if (!target)
        return Failure(MediaError::BadParameter);
    if (length > 0 && *target > length)
        return Failure(MediaError::OutOfRange);
    Halt(device);
    device.position = *target;
    return Answer("");
}

MediaAnswer MediaDevices::Close(std::string const& name)
{
    if (Is(name, "all")) {
        for (Device& device : m_devices)
            Release(device);
        m_devices.clear();
        return Answer("");
    }
    auto found = std::find_if(m_devices.begin(), m_devices.end(), [&](Device const& device) { return Is(device.alias, name); });
    if (found == m_devices.end())
        return Failure(MediaError::DeviceNotOpen);
    Release(*found);
    m_devices.erase(found);
    return Answer("");
}

MediaAnswer MediaDevices::Status(Device& device, Words const& words)
{
    std::string item = Phrase(words, 2);
    if (item.empty())
        return Failure(MediaError::MissingParameter);
    if (item == "mode")
        return Answer(std::string(Mode(device)));
    if (item == "length")
        return Answer(IntegerToText(static_cast<std::int64_t>(m_audio->Length(device.sound))));
    if (item == "position")
        return Answer(IntegerToText(static_cast<std::int64_t>(Position(device))));
    if (item == "ready")
        return Answer("true");
    if (item == "time format")
        return Answer(std::string(TimeFormat));
    return Failure(MediaError::BadParameter);
}

MediaAnswer MediaDevices::Set(Words const& words)
{
    if (words.size() < 5 || !Is(words[2], "time") || !Is(words[3], "format"))
        return Failure(words.size() < 3 ? MediaError::MissingParameter : MediaError::Unsupported);
    if (words.size() > 5)
        return Failure(MediaError::BadParameter);
    for (std::string_view format : TimeFormatWords) {
        if (Is(words[4], format))
            return Answer("");
    }
    // Frames, samples, bytes and tracks are not kept: every position is in milliseconds.
    return Failure(MediaError::Unsupported);
}

MediaAnswer MediaDevices::SystemInformation(Words const& words)
{
    if (words.size() < 3)
        return Failure(MediaError::MissingParameter);
    bool all = Is(words[1], "all");
    std::string_view type = TypeByName(words[1]);
    if (!all && type.empty())
        return Failure(MediaError::NoSuchDevice);
    bool open = Is(words.back(), "open");
    std::vector<std::string> names;
    if (open) {
        for (Device const& device : m_devices) {
            if (all || device.type == type)
                names.push_back(device.alias);
        }
    } else {
        for (DeviceType const& row : DeviceTypes) {
            if (all || row.name == type)
                names.emplace_back(row.name);
        }
    }
    std::size_t last = words.size() - (open ? 1 : 0);
    if (Is(words[2], "quantity") && last == 3)
        return Answer(IntegerToText(static_cast<std::int64_t>(names.size())));
    if (Is(words[2], "name") && last == 4) {
        std::optional<std::uint64_t> number = Milliseconds(words[3]);
        if (!number || *number == 0 || *number > names.size())
            return Failure(MediaError::OutOfRange);
        return Answer(names[*number - 1]);
    }
    return Failure(last < 4 && Is(words[2], "name") ? MediaError::MissingParameter : MediaError::BadParameter);
}

MediaAnswer MediaDevices::Information(Device& device, Words const& words)
{
    std::string item = Phrase(words, 2);
    if (item.empty())
        return Failure(MediaError::MissingParameter);
    if (item == "product") {
        for (DeviceType const& row : DeviceTypes) {
            if (row.name == device.type)
                return Answer(std::string(row.product));
        }
    }
    if (item == "file")
        return Answer(device.file);
    return Failure(MediaError::BadParameter);
}

MediaAnswer MediaDevices::Capability(Device& device, Words const& words)
{
    std::string item = Phrase(words, 2);
    if (item.empty())
        return Failure(MediaError::MissingParameter);
    for (CapabilityAnswer const& row : Capabilities) {
        if (row.item == item)
            return Answer(std::string(row.answer.empty() ? device.type : row.answer));
    }
    return Failure(MediaError::BadParameter);
}

MediaDevices::Device* MediaDevices::Find(std::string_view name)
{
    for (Device& device : m_devices) {
        if (EqualIgnoringCase(device.alias, name))
            return &device;
    }
    return nullptr;
}

std::uint64_t MediaDevices::Position(Device& device)
{
    return device.started ? m_audio->Progress(device.sound).position : device.position;
}

std::string_view MediaDevices::Mode(Device& device)
{
    if (!device.started)
        return "stopped";
    SoundProgress progress = m_audio->Progress(device.sound);
    if (progress.paused)
        return "paused";
    return progress.playing ? "playing" : "stopped";
}

void MediaDevices::Halt(Device& device)
{
    if (!device.started)
        return;
    device.position = m_audio->Progress(device.sound).position;
    m_audio->Halt(device.sound);
    device.started = false;
}

void MediaDevices::Release(Device& device)
{
    m_audio->Halt(device.sound);
    m_audio->Unload(device.sound);
}

}
