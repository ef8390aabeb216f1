#include "media/SoundState.h"

#include "platform/Ports.h"

namespace velmora {

SoundState::~SoundState()
{
    m_devices.reset();
    EndPlayedSound();
}

void SoundState::EndPlayedSound()
{
    if (!m_played || !m_audio)
        return;
    (*m_audio)->Halt(*m_played);
    (*m_audio)->Unload(*m_played);
    m_played.reset();
}

MediaDevices& SoundState::Devices()
{
    if (!m_devices)
        m_devices.emplace(*m_audio);
    return *m_devices;
}

SoundState& SoundStateOf(Runtime& runtime)
{
    SoundState& state = runtime.StateOf<SoundState>();
    state.Attach(runtime.ports.audio);
    return state;
}

}
