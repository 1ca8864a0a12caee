#pragma once
// The engine's audio facility: owns the voices and the device, and once per frame (at the
// end, after every component had its say) applies each source's volume, mute and mixer
// group gain to its voices, glides the mixers' snapshot transitions and lets the device
// move playback on.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceBank.h"
#include "engine/scene/Engine.h"

namespace hb {

class AudioSource;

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

    void OnFrameEnd() override;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    VoiceBank m_Voices;
    std::unique_ptr<AudioDevice> m_Device;
    std::vector<AudioSource*> m_Sources;
};

// Installs the audio system with `device` (null: silent) on `engine`, or swaps the device
// of the one already there. The app calls this once before loading the first scene.
AudioSystem& InstallAudio(Engine& engine, std::unique_ptr<AudioDevice> device);

}  // namespace hb
