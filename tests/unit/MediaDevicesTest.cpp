#include "TestRuntime.h"

#include "media/MediaDevices.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::FakeAudioOutput;

struct CommandCase {
    char const* command;
    MediaError error;
    char const* answer;  // null: the error's own text
};

// One run of commands in order: each row sees what the rows before it did.
void RunCases(MediaDevices& devices, std::initializer_list<CommandCase> cases)
{
    for (CommandCase const& row : cases) {
        MediaAnswer answer = devices.Execute(row.command, [](auto const&) { });
        EXPECT_EQ(answer.error, row.error) << row.command;
        EXPECT_EQ(answer.text, row.answer ? std::string(row.answer) : std::string(MediaErrorMessage(row.error))) << row.command;
        EXPECT_FALSE(answer.text.empty() && answer.error != MediaError::None) << row.command;
    }
}

TEST(MediaCommandWords, SplitsAtBlanksAndKeepsQuotedPartsWhole)
{
    EXPECT_EQ(MediaCommandWords("  open \"my song.wav\"\talias  s "), (std::vector<std::string> { "open", "my song.wav", "alias", "s" }));
    EXPECT_EQ(MediaCommandWords("open \"unclosed name"), (std::vector<std::string> { "open", "unclosed name" }));
    EXPECT_EQ(MediaCommandWords("play \"\" x"), (std::vector<std::string> { "play", "", "x" }));
    EXPECT_TRUE(MediaCommandWords(" \t ").empty());
}

TEST(MediaDevices, OpensQueriesAndClosesDevicesByAlias)
{
    FakeAudioOutput audio;
    audio.playable = { { "ding.wav", 1500 }, { "tune.mid", 0 }, { "my song.ogg", 90000 } };
    LazyPort<AudioOutput> port(audio, nullptr);
    MediaDevices devices(port);
    RunCases(devices, {
        { "open ding.wav alias d", MediaError::None, "1" },
        { "OPEN tune.mid ALIAS T shareable notify", MediaError::None, "2" },
        { "open \"my song.ogg\" type waveaudio", MediaError::None, "3" },
        { "open ding.wav alias D", MediaError::AliasInUse, nullptr },
        { "open ding.wav alias all", MediaError::AliasInUse, nullptr },
        { "open missing.wav alias m", MediaError::CannotLoad, nullptr },
        { "open cdaudio alias cd", MediaError::NoSuchDevice, nullptr },
        { "open waveaudio alias w", MediaError::Unsupported, nullptr },
        { "open ding.wav type cdaudio", MediaError::NoSuchDevice, nullptr },
        { "open ding.wav alias", MediaError::MissingParameter, nullptr },
        { "open ding.wav loudly", MediaError::BadParameter, nullptr },
        { "open", MediaError::MissingParameter, nullptr },
        { "status d length", MediaError::None, "1500" },
        { "status d mode", MediaError::None, "stopped" },
        { "status d position", MediaError::None, "0" },
        { "status d ready", MediaError::None, "true" },
        { "status d time  format", MediaError::None, "milliseconds" },
        { "status d volume", MediaError::BadParameter, nullptr },
        { "status d", MediaError::MissingParameter, nullptr },
        { "set d time format ms", MediaError::None, "" },
        { "set d time format milliseconds", MediaError::None, "" },
        { "set d time format frames", MediaError::Unsupported, nullptr },
        { "set d audio all off", MediaError::Unsupported, nullptr },
        { "capability d can play", MediaError::None, "true" },
        { "capability d can record", MediaError::None, "false" },
        { "capability d device type", MediaError::None, "waveaudio" },
        { "capability t device type", MediaError::None, "sequencer" },
        { "capability my song.ogg device type", MediaError::DeviceNotOpen, nullptr },
        { "capability \"my song.ogg\" device type", MediaError::None, "waveaudio" },
        { "capability d can fly", MediaError::BadParameter, nullptr },
        { "info d product", MediaError::None, "Velmora wave audio" },
        { "info t product", MediaError::None, "Velmora MIDI sequencer" },
        { "info d file", MediaError::None, "ding.wav" },
        { "info d copyright", MediaError::BadParameter, nullptr },
        { "sysinfo all quantity", MediaError::None, "3" },
        { "sysinfo all name 2", MediaError::None, "sequencer" },
        { "sysinfo all name 4", MediaError::OutOfRange, nullptr },
        { "sysinfo all quantity open", MediaError::None, "3" },
        { "sysinfo waveaudio quantity open", MediaError::None, "2" },
        { "sysinfo all name 2 open", MediaError::None, "T" },
        { "sysinfo cdaudio quantity", MediaError::NoSuchDevice, nullptr },
        { "sysinfo all", MediaError::MissingParameter, nullptr },
        { "close T", MediaError::None, "" },
        { "status t mode", MediaError::DeviceNotOpen, nullptr },
        { "close t", MediaError::DeviceNotOpen, nullptr },
        { "sysinfo all quantity open", MediaError::None, "2" },
        { "close all", MediaError::None, "" },
        { "sysinfo all quantity open", MediaError::None, "0" },
        { "eject d", MediaError::UnknownCommand, nullptr },
        { "play", MediaError::MissingParameter, nullptr },
        { "", MediaError::UnknownCommand, nullptr },
    });
    EXPECT_TRUE(audio.sounds.empty());
}

TEST(MediaDevices, PlaysRangesAndKeepsTheModeAndPosition)
{
    FakeAudioOutput audio;
    audio.playable = { { "ding.wav", 1500 } };
    LazyPort<AudioOutput> port(audio, nullptr);
    MediaDevices devices(port);
    RunCases(devices, {
        { "open ding.wav alias d", MediaError::None, "1" },
        { "play d from 200 to 900 notify", MediaError::None, "" },
        { "status d mode", MediaError::None, "playing" },
    });
    SoundId sound = audio.starts.back().sound;
    EXPECT_EQ(audio.starts.back().from, 200u);
    EXPECT_EQ(audio.starts.back().end, 900u);
    audio.Advance(sound, 100);
    RunCases(devices, {
        { "status d position", MediaError::None, "300" },
        { "pause d", MediaError::None, "" },
        { "status d mode", MediaError::None, "paused" },
        { "resume d", MediaError::None, "" },
        { "status d mode", MediaError::None, "playing" },
        { "stop d", MediaError::None, "" },
        { "status d mode", MediaError::None, "stopped" },
        { "status d position", MediaError::None, "300" },
        // Without "from", playing goes on from where the sound stands.
        { "play d", MediaError::None, "" },
    });
    EXPECT_EQ(audio.starts.back().from, 300u);
    EXPECT_EQ(audio.starts.back().end, 1500u);
    audio.Advance(sound, 5000);
    RunCases(devices, {
        { "status d mode", MediaError::None, "stopped" },
        { "status d position", MediaError::None, "1500" },
        { "seek d to start", MediaError::None, "" },
        { "status d position", MediaError::None, "0" },
        { "seek d to 700", MediaError::None, "" },
        { "status d position", MediaError::None, "700" },
        { "seek d to end", MediaError::None, "" },
        { "status d position", MediaError::None, "1500" },
        { "seek d to 1501", MediaError::OutOfRange, nullptr },
        { "seek d to later", MediaError::BadParameter, nullptr },
        { "seek d 5", MediaError::MissingParameter, nullptr },
        { "play d from 1600", MediaError::OutOfRange, nullptr },
        { "play d from 900 to 100", MediaError::OutOfRange, nullptr },
        { "play d to 2000", MediaError::OutOfRange, nullptr },
        { "play d from -5", MediaError::BadParameter, nullptr },
        { "play d from", MediaError::MissingParameter, nullptr },
        { "play d at 5", MediaError::BadParameter, nullptr },
        { "pause d now", MediaError::BadParameter, nullptr },
    });
}

TEST(MediaDevices, WaitWaitsForTheEndOfThePlayAndOnlyThere)
{
    FakeAudioOutput audio;
    audio.playable = { { "ding.wav", 1000 } };
    LazyPort<AudioOutput> port(audio, nullptr);
    MediaDevices devices(port);
    devices.Execute("open ding.wav alias d", nullptr);
    int cycles = 0;
    MediaDevices::Waiter waiter = [&](std::function<bool()> const& condition) {
        while (!condition()) {
            ++cycles;
            audio.Advance(audio.starts.back().sound, 100);
        }
    };
    EXPECT_EQ(devices.Execute("play d from 500 wait", waiter).error, MediaError::None);
    EXPECT_EQ(cycles, 5);
    EXPECT_EQ(devices.Execute("status d mode wait", waiter).text, "stopped");
    EXPECT_EQ(devices.Execute("status d position", waiter).text, "1000");
    EXPECT_EQ(devices.Execute("play d from 0", waiter).error, MediaError::None);
    EXPECT_EQ(cycles, 5);
    EXPECT_EQ(devices.Execute("status d mode", waiter).text, "playing");
}

}
}
