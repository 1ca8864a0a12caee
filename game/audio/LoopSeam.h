#pragma once
// Makes a rendered clip loop without a gap. A synthesised loop whose envelopes end a little
// early (the synthesiser's float clock runs fast over a long render) ends in near-silence,
// which a looping source plays as a dropout every turn. The clip is cut after its last
// audible frame and its tail is folded over its head with a short crossfade, so the last
// frame leads straight into the first.
#include <vector>

namespace hb {

// Below this a sample counts as silence (-80 dB).
inline constexpr float k_LoopSilence = 1.0e-4f;
// 10 ms at 44,100 Hz.
inline constexpr int k_LoopCrossfadeFrames = 441;

// `interleaved` holds frames of `channels` values. Clips too short to cross-fade are only
// trimmed; a silent clip is left as it is.
void MakeLoopSeamless(std::vector<float>& interleaved, int channels, int crossfadeFrames = k_LoopCrossfadeFrames);

}  // namespace hb
