/*
 * Connects sources, mixers and listeners to one voice bank and one output device. Sources add
 * themselves when they first play, and at each frame end the system advances the mixers, has every
 * registered source update its voices for a single listener pose, and then gives the device its
 * turn. Sources and system point at each other without ownership, so whichever goes first has to
 * clear the other's link.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundListener.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"

namespace hb {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) { SetDevice(std::move(device)); }

// The device is closed while the voices it was opened on still exist. Sources that outlive the
// system lose their pointer to it, so their later Stop or OnDisable does not reach into it.
AudioSystem::~AudioSystem() {
    if (m_Device) m_Device->Close();
    for (AudioSource* s : m_Sources) {
        s->m_System = nullptr;
        s->m_Registered = false;
    }
}

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<AudioSystem>()) return *system;
    return engine.AddSystem(std::make_unique<AudioSystem>(nullptr));
}

// The old device is closed before the new one opens on the same voices. A null or failing device
// is replaced by the silent one, so m_Device is set afterwards and OnFrameEnd can use it
// unchecked.
void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (m_Device) m_Device->Close();
    m_Device.reset();
    if (device && !device->Open(m_Voices)) {
        Log::Warning("[AUDIO] The {} audio device did not open; playing silently", device->Name());
        device.reset();
    }
    if (!device) {
        device = std::make_unique<SilentAudioDevice>();
        device->Open(m_Voices);
    }
    m_Device = std::move(device);
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(m_Sources.begin(), m_Sources.end(), source) == m_Sources.end()) m_Sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    m_Sources.erase(std::remove(m_Sources.begin(), m_Sources.end(), source), m_Sources.end());
}

// A name is added just when it is not yet listed, so switching a group off twice still takes a
// single switch on to undo.
void AudioSystem::SwitchGroup(const std::string& groupName, bool on) {
    if (on) std::erase(m_SwitchedOff, groupName);
    else if (IsGroupOn(groupName)) m_SwitchedOff.push_back(groupName);
}

bool AudioSystem::IsGroupOn(const std::string& groupName) const {
    return std::find(m_SwitchedOff.begin(), m_SwitchedOff.end(), groupName) == m_SwitchedOff.end();
}

// Removing first prevents duplicates and moves a listener that is added again to the end. Hearing
// takes the first live entry, so an earlier one keeps priority.
void AudioSystem::AddListener(SoundListener* listener) {
    RemoveListener(listener);
    m_Listeners.emplace_back(listener);
}

void AudioSystem::RemoveListener(SoundListener* listener) {
    std::erase_if(m_Listeners, [listener](const Ref<SoundListener>& l) { return !l || l.Get() == listener; });
}

std::optional<ListenerPose> AudioSystem::Hearing() const {
    if (!m_Positional) return std::nullopt;
    const Transform* ear = nullptr;
    for (const Ref<SoundListener>& l : m_Listeners)
        if (SoundListener* listener = l.Get()) {
            ear = &listener->Owner().GetTransform();
            break;
        }
    if (!ear && m_ListenerFinder) ear = m_ListenerFinder();
    if (!ear) return std::nullopt;
    return ListenerPose{ear->Position(), ear->Rotation()};
}

void AudioSystem::ApplyGains() {
    const std::optional<ListenerPose> ear = Hearing();
    for (AudioSource* s : m_Sources) s->ApplyGain(m_Voices, ear ? &*ear : nullptr);
}

// The order matters: mixers move first so that the gains use this frame's fader values, and the
// device comes last so that it works with those gains.
void AudioSystem::OnFrameEnd() {
    const float delta = Engine::Current().TimeData().unscaledDeltaTime;
    for (AudioMixer* mixer : AudioMixer::All()) mixer->Advance(delta);
    ApplyGains();
    m_Device->OnFrame(m_Voices, delta);
}

AudioSystem& InstallAudio(Engine& engine, std::unique_ptr<AudioDevice> device) {
    if (auto* system = engine.GetSystem<AudioSystem>()) {
        system->SetDevice(std::move(device));
        return *system;
    }
    return engine.AddSystem(std::make_unique<AudioSystem>(std::move(device)));
}

}  // namespace hb
