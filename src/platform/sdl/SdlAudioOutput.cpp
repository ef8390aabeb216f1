#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace velmora {

namespace {

constexpr int SampleRate = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024;
constexpr int FirstChannelCount = 8;

struct RangeEnd {
    SdlAudioOutput::MusicStream* stream;
    std::uint64_t generation;
};

Uint32 EndMusicRange(Uint32, void* parameter)
{
    auto* end = static_cast<RangeEnd*>(parameter);
    if (end->stream->generation.load() == end->generation)
        Mix_HaltMusic();
    delete end;
    return 0;
}

// Only regular files are read: a pipe or a device could never end.
bool IsRegularFile(std::string const& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Standard MIDI files, also inside a RIFF "RMID" wrapper. Other files never reach the
// music decoders, whose tracker-module readers take almost any file for a song.
bool IsMidiFile(std::string const& path)
{
    std::array<char, 12> head {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::size_t read = std::fread(head.data(), 1, head.size(), file);
    std::fclose(file);
    if (read >= 4 && std::memcmp(head.data(), "MThd", 4) == 0)
        return true;
    return read >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "RMID", 4) == 0;
}

std::uint64_t Now()
{
    return SDL_GetTicks64();
}

}

struct SdlAudioOutput::Sound {
    Mix_Chunk* chunk { nullptr };    // a sampled sound, decoded whole
    Mix_Music* music { nullptr };    // a MIDI sound
    Mix_Chunk* section { nullptr };  // the part of chunk being played
    int channel { -1 };
    std::uint64_t from { 0 };
    std::uint64_t end { 0 };
    std::uint64_t length { 0 };
    std::uint64_t stoppedAt { 0 };
    bool started { false };
    bool paused { false };
    // Bytes the mixer has taken from the section, counted on the audio thread.
    std::atomic<std::uint64_t> playedBytes { 0 };
    // The music stream's clock: when it started, and time spent paused.
    std::uint64_t startTick { 0 };
    std::uint64_t pauseTick { 0 };
    std::uint64_t pausedFor { 0 };
};

namespace {

void CountPlayed(int, void*, int length, void* sound)
{
    static_cast<SdlAudioOutput::Sound*>(sound)->playedBytes += static_cast<std::uint64_t>(length);
}

}

SdlAudioOutput::SdlAudioOutput()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0)
        return;
    Mix_Init(MIX_INIT_FLAC | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID);
    if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, OutputChannels, BufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    m_frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    m_bytesPerSecond = static_cast<std::uint64_t>(frequency) * static_cast<std::uint64_t>(m_frameBytes);
    m_channels = Mix_AllocateChannels(FirstChannelCount);
    m_ready = m_bytesPerSecond > 0;
}

SdlAudioOutput::~SdlAudioOutput()
{
    if (!m_ready)
        return;
    ++m_music.generation;
    while (!m_sounds.empty())
        Unload(m_sounds.begin()->first);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
}

std::optional<SoundId> SdlAudioOutput::Load(std::string const& path)
{
    if (!m_ready || !IsRegularFile(path))
        return std::nullopt;
    auto sound = std::make_unique<Sound>();
    if (IsMidiFile(path)) {
        sound->music = Mix_LoadMUS(path.c_str());
        if (!sound->music)
            return std::nullopt;
        double duration = Mix_MusicDuration(sound->music);
        sound->length = duration > 0 ? static_cast<std::uint64_t>(duration * 1000.0) : 0;
    } else {
        sound->chunk = Mix_LoadWAV(path.c_str());
        if (!sound->chunk)
            return std::nullopt;
        sound->length = static_cast<std::uint64_t>(sound->chunk->alen) * 1000 / m_bytesPerSecond;
    }
    SoundId id = m_next++;
    m_sounds.emplace(id, std::move(sound));
    return id;
}

SdlAudioOutput::Sound* SdlAudioOutput::Find(SoundId sound)
{
    auto found = m_sounds.find(sound);
    return found == m_sounds.end() ? nullptr : found->second.get();
}

std::uint64_t SdlAudioOutput::Length(SoundId sound)
{
    Sound* found = Find(sound);
    return found ? found->length : 0;
}

int SdlAudioOutput::FreeChannel()
{
    for (int channel = 0; channel < m_channels; ++channel) {
        if (!Mix_Playing(channel))
            return channel;
    }
    m_channels = Mix_AllocateChannels(m_channels * 2);
    return Mix_Playing(m_channels - 1) ? -1 : m_channels - 1;
}

bool SdlAudioOutput::Start(SoundId id, std::uint64_t from, std::optional<std::uint64_t> to)
{
    Sound* sound = Find(id);
    if (!sound)
        return false;
    Halt(id);
    std::uint64_t end = to.value_or(sound->length);
    if (sound->length > 0)
        end = std::min(end, sound->length);
    if (!to && sound->length == 0)
        end = UINT64_MAX;
    from = std::min(from, end);
    sound->from = from;
    sound->end = end;
    sound->paused = false;
    sound->stoppedAt = from;
    if (sound->chunk) {
        auto frames = [this](std::uint64_t milliseconds) { return milliseconds * (m_bytesPerSecond / static_cast<std::uint64_t>(m_frameBytes)) / 1000; };
        std::uint64_t total = sound->chunk->alen;
        std::uint64_t first = std::min(total, frames(from) * static_cast<std::uint64_t>(m_frameBytes));
        std::uint64_t last = std::min(total, frames(end) * static_cast<std::uint64_t>(m_frameBytes));
        sound->started = true;
        sound->playedBytes = 0;
        if (last <= first)
            return true;  // nothing to play: the sound stands at its end at once
        sound->section = Mix_QuickLoad_RAW(sound->chunk->abuf + first, static_cast<Uint32>(last - first));
        int channel = sound->section ? FreeChannel() : -1;
        // The counter goes on before the start: a short section may end at once, and the
        // mixer drops a channel's effects exactly when its sound ends or is halted.
        bool counted = channel >= 0 && Mix_RegisterEffect(channel, CountPlayed, nullptr, sound);
        if (!counted || Mix_PlayChannel(channel, sound->section, 0) < 0) {
            if (counted)
                Mix_UnregisterEffect(channel, CountPlayed);
            if (sound->section)
                Mix_FreeChunk(sound->section);
            sound->section = nullptr;
            sound->started = false;
            return false;
        }
        sound->channel = channel;
        return true;
    }
    // The music stream plays one sound: another MIDI sound stops here.
    if (m_music.owner != 0 && m_music.owner != id)
        Halt(m_music.owner);
    ++m_music.generation;
    if (Mix_PlayMusic(sound->music, 0) != 0)
        return false;
    // Where a decoder cannot seek, the sound starts at its beginning.
    if (from > 0 && Mix_SetMusicPosition(static_cast<double>(from) / 1000.0) != 0)
        sound->from = 0;
    m_music.owner = id;
    sound->started = true;
    sound->startTick = Now();
    sound->pausedFor = 0;
    if (to && end > sound->from)
        SDL_AddTimer(static_cast<Uint32>(std::min<std::uint64_t>(end - sound->from, UINT32_MAX)), EndMusicRange, new RangeEnd { &m_music, m_music.generation.load() });
    return true;
}

void SdlAudioOutput::Pause(SoundId id)
{
    Sound* sound = Find(id);
    if (!sound || !sound->started || sound->paused || !Progress(id).playing)
        return;
    if (sound->chunk)
        Mix_Pause(sound->channel);
    else
        Mix_PauseMusic();
    sound->paused = true;
    sound->pauseTick = Now();
}

void SdlAudioOutput::Resume(SoundId id)
{
    Sound* sound = Find(id);
    if (!sound || !sound->paused)
        return;
    if (sound->chunk)
        Mix_Resume(sound->channel);
    else
        Mix_ResumeMusic();
    sound->paused = false;
    sound->pausedFor += Now() - sound->pauseTick;
}

SoundProgress SdlAudioOutput::Progress(SoundId id)
{
    Sound* sound = Find(id);
    if (!sound)
        return {};
    if (!sound->started)
        return { false, false, sound->stoppedAt };
    bool sounding = false;
    std::uint64_t position = sound->from;
    if (sound->chunk) {
        sounding = sound->channel >= 0 && sound->section && Mix_GetChunk(sound->channel) == sound->section && Mix_Playing(sound->channel);
        position += sound->playedBytes.load() * 1000 / m_bytesPerSecond;
        if (!sounding)
            position = sound->end;
    } else {
        sounding = m_music.owner == id && Mix_PlayingMusic();
        double reported = Mix_GetMusicPosition(sound->music);
        std::uint64_t now = sound->paused ? sound->pauseTick : Now();
        position = reported >= 0 ? static_cast<std::uint64_t>(reported * 1000.0) : sound->from + (now - sound->startTick - sound->pausedFor);
        if (!sounding && sound->length > 0)
            position = std::min(sound->end, sound->length);
    }
    if (sound->end != UINT64_MAX)
        position = std::min(position, sound->end);
    return { sounding && !sound->paused, sounding && sound->paused, position };
}

void SdlAudioOutput::Halt(SoundId id)
{
    Sound* sound = Find(id);
    if (!sound || !sound->started)
        return;
    sound->stoppedAt = Progress(id).position;
    if (sound->chunk) {
        if (sound->channel >= 0 && Mix_GetChunk(sound->channel) == sound->section)
            Mix_HaltChannel(sound->channel);
        if (sound->section)
            Mix_FreeChunk(sound->section);
        sound->section = nullptr;
        sound->channel = -1;
    } else if (m_music.owner == id) {
        ++m_music.generation;
        Mix_HaltMusic();
        m_music.owner = 0;
    }
    sound->started = false;
    sound->paused = false;
}

void SdlAudioOutput::Unload(SoundId id)
{
    Sound* sound = Find(id);
    if (!sound)
        return;
    Halt(id);
    if (sound->chunk)
        Mix_FreeChunk(sound->chunk);
    if (sound->music)
        Mix_FreeMusic(sound->music);
    m_sounds.erase(id);
}

}
