#pragma once
// The engine's audio facility: owns the voices and the device, and once per frame (at the
// end, after every component had its say) applies each source's volume, mute and mixer
// group gain to its voices, glides the mixers' snapshot transitions and lets the device
// move playback on.
//
// Positional sound: sources with a `spatial` share are heard from the first enabled
// SoundListener, else from the transform the app's listener finder names (the main
// camera; the audio layer cannot see cameras itself). The positional switch (the
// player's 3D-effects option) turns every source flat when off.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SpatialGain.h"
#include "engine/audio/VoiceBank.h"
#include "engine/base/Ref.h"
#include "engine/scene/Engine.h"

namespace hb {

class AudioSource;
class SoundListener;
class Transform;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    // The engine's audio system; a silent one is installed on first use when the app did
    // not install one, so headless runs and tests need no setup.
    static AudioSystem& Of(Engine& engine);

    [[nodiscard]] VoiceBank& Voices() noexcept { return m_Voices; }
    [[nodiscard]] AudioDevice& Device() noexcept { return *m_Device; }
    // Swaps the device; falls back to the silent device when `device` cannot open.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    // Applies gains now (the system does this itself at the end of every frame).
    void ApplyGains();

    // On (the default): sources are placed in the world; off: every source plays flat.
    void SetPositional(bool on) noexcept { m_Positional = on; }
    [[nodiscard]] bool Positional() const noexcept { return m_Positional; }
    // The transform to hear from when no SoundListener is enabled (null: none).
    void SetListenerFinder(std::function<Transform*()> finder) { m_ListenerFinder = std::move(finder); }
    // Where positional sources are heard from now; empty when the switch is off or there
    // is no listener (they then play flat).
    [[nodiscard]] std::optional<ListenerPose> Hearing() const;

    // Group switches by name, for every mixer: a source whose output group is a switched-off
    // group, or lies under one, is silent (the player's music and sound switches).
    void SwitchGroup(const std::string& groupName, bool on);
    [[nodiscard]] bool IsGroupOn(const std::string& groupName) const;
    [[nodiscard]] const std::vector<std::string>& SwitchedOffGroups() const noexcept { return m_SwitchedOff; }

    void AddListener(SoundListener* listener);
    void RemoveListener(SoundListener* listener);

    void OnFrameEnd() override;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    VoiceBank m_Voices;
    std::unique_ptr<AudioDevice> m_Device;
    std::vector<AudioSource*> m_Sources;
    std::vector<Ref<SoundListener>> m_Listeners;  // in the order they were enabled
    std::function<Transform*()> m_ListenerFinder;
    std::vector<std::string> m_SwitchedOff;
    bool m_Positional = true;
};

// Installs the audio system with `device` (null: silent) on `engine`, or swaps the device
// of the one already there. The app calls this once before loading the first scene.
AudioSystem& InstallAudio(Engine& engine, std::unique_ptr<AudioDevice> device);

}  // namespace hb
