#pragma once
// Mixes the voices into a file instead of a sound card, in step with the frames: each
// frame renders exactly its unscaled delta of sound (the fractions carried over), through
// the same mix and master limiter the card gets. A headless run is then heard frame for
// frame as a windowed one would be, whatever the machine's speed, so its figures repeat
// (bench/audio/capture.sh reads them). The file is raw interleaved 32-bit float stereo.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace hb {

class CaptureAudioDevice final : public AudioDevice {
public:
    static constexpr int k_SampleRate = 44100;

    explicit CaptureAudioDevice(std::string path) : m_Path(std::move(path)) {}
    ~CaptureAudioDevice() override { Close(); }

    // False (and the engine plays silently) when the file cannot be written.
    bool Open(VoiceBank& voices) override;
    void Close() override;
    void OnFrame(VoiceBank& voices, float unscaledDelta) override;
    [[nodiscard]] std::string Name() const override { return "capture"; }

private:
    std::string m_Path;
    std::FILE* m_File = nullptr;
    double m_Owed = 0;  // frames of sound due but not yet whole
    std::vector<float> m_Buffer;
};

}  // namespace hb
