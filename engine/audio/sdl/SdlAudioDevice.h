#pragma once
// The sound card through SDL: float stereo at 44,100 Hz, mixed on SDL's audio thread by
// pulling the engine's voices. Where the machine has no sound card, SDL's "dummy" driver
// keeps the same code running (the callback is still called at the real rate).
//
// Opening takes a tenth of a second and more (SDL tries its drivers in turn), so it runs on
// a worker: the game starts at once, and until the card is open, or if it never opens,
// voices move on with the frame's time as on the silent device.
#include <future>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace hb {

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int k_SampleRate = 44100;
    static constexpr int k_BufferFrames = 1024;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;

    // Starts opening the default output; when there is no sound card, SDL's "dummy" driver.
    bool Open(VoiceBank& voices) override;
    void Close() override;
    void OnFrame(VoiceBank& voices, float unscaledDelta) override;
    [[nodiscard]] std::string Name() const override { return "SDL"; }
    [[nodiscard]] const char* DriverName() const noexcept;

private:
    static void Callback(void* user, unsigned char* stream, int length);
    bool StartSubsystem();
    void StopSubsystem();
    bool OpenDevice();
    bool OpenNow();
    // True once the card plays (SDL pulls the voices itself from then on).
    [[nodiscard]] bool Playing();

    std::future<bool> m_Opening;
    bool m_Playing = false;
    VoiceBank* m_Voices = nullptr;
    unsigned int m_Device = 0;
    int m_Rate = k_SampleRate;
    bool m_OwnsSubsystem = false;
};

// A device for the app, given to InstallAudio; when it cannot open, the engine plays
// silently instead.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace hb
