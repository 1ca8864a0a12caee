#pragma once
// The voice bank's output as the device receives it, lined up with the voices' own frames:
// the master limiter hands each frame on a few milliseconds late, so the mix runs that
// much longer and the frames still owed from the last call are dropped.
#include <vector>

#include "engine/audio/VoiceBank.h"

namespace hb::test {

// `frames` stereo frames, interleaved, from the voices' present position on.
inline std::vector<float> MixedOutput(VoiceBank& voices, int frames, int rate = 44100) {
    const int late = VoiceBank::LatencyFrames(rate);
    std::vector<float> out(2 * static_cast<size_t>(frames + late));
    voices.Render(out.data(), frames + late, rate);
    out.erase(out.begin(), out.begin() + 2 * late);
    return out;
}

}  // namespace hb::test
