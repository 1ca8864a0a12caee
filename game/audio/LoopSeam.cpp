#include "game/audio/LoopSeam.h"

#include <algorithm>
#include <cmath>

namespace hb {

void MakeLoopSeamless(std::vector<float>& interleaved, int channels, int crossfadeFrames) {
    if (channels < 1) return;
    const size_t width = static_cast<size_t>(channels);
    size_t frames = interleaved.size() / width;
    while (frames > 0) {
        const float* frame = &interleaved[(frames - 1) * width];
        if (std::any_of(frame, frame + width, [](float v) { return std::fabs(v) > k_LoopSilence; })) break;
        --frames;
    }
    if (frames == 0) return;
    // The fold needs a head at least as long as the crossfade after it is removed.
    const size_t fade = std::min(static_cast<size_t>(std::max(crossfadeFrames, 0)), frames / 2);
    const size_t kept = frames - fade;
    // Frame i of the head starts as tail frame kept + i and ends as itself: the loop's last
    // frame (kept - 1) is followed by what followed it in the render.
    for (size_t i = 0; i < fade; ++i) {
        const float w = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        for (size_t c = 0; c < width; ++c) {
            float& head = interleaved[i * width + c];
            head = head * w + interleaved[(kept + i) * width + c] * (1.0f - w);
        }
    }
    interleaved.resize(kept * width);
}

}  // namespace hb
