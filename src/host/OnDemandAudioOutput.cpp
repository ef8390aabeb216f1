#include "host/OnDemandAudioOutput.h"

namespace velmora {

OnDemandAudioOutput::OnDemandAudioOutput(AudioOutput& fallback, LazyPort<AudioOutput>::Factory factory)
    : m_port(fallback, std::move(factory))
{
}

std::optional<SoundId> OnDemandAudioOutput::Load(std::string const& path)
{
    return m_port.Get().Load(path);
}

std::uint64_t OnDemandAudioOutput::Length(SoundId sound)
{
    return m_port.Get().Length(sound);
}

bool OnDemandAudioOutput::Start(SoundId sound, std::uint64_t from, std::optional<std::uint64_t> to)
{
    return m_port.Get().Start(sound, from, to);
}

void OnDemandAudioOutput::Pause(SoundId sound)
{
    m_port.Get().Pause(sound);
}

void OnDemandAudioOutput::Resume(SoundId sound)
{
    m_port.Get().Resume(sound);
}

void OnDemandAudioOutput::Halt(SoundId sound)
{
    m_port.Get().Halt(sound);
}

SoundProgress OnDemandAudioOutput::Progress(SoundId sound)
{
    return m_port.Get().Progress(sound);
}

void OnDemandAudioOutput::Unload(SoundId sound)
{
    m_port.Get().Unload(sound);
}

}
