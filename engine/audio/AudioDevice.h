#pragma once
// Where mixed sound goes. The engine keeps the voices; a device either pulls them through
// VoiceBank::Render from its own thread (a sound card) or, with nothing to hear, moves
// them on with the frame's unscaled time so that playback still ends on time.
#include <memory>
#include <string>

#include "engine/audio/VoiceBank.h"

namespace hb {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts pulling from `voices`, which outlives the device. False when the device
    // cannot start; the engine then falls back to the silent device.
    virtual bool Open(VoiceBank& voices) = 0;
    virtual void Close() {}
    // Once per frame on the main thread, after the frame's gains have been applied.
    virtual void OnFrame(VoiceBank& voices, float unscaledDelta) = 0;
    [[nodiscard]] virtual std::string Name() const = 0;
};

// Mixes into nothing; voices advance with the engine's unscaled time.
class SilentAudioDevice final : public AudioDevice {
public:
    bool Open(VoiceBank&) override { return true; }
    void OnFrame(VoiceBank& voices, float unscaledDelta) override { voices.Advance(unscaledDelta); }
    [[nodiscard]] std::string Name() const override { return "silent"; }
};

}  // namespace hb
