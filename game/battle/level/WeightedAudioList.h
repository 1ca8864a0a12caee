#pragma once
// Clips with integer weights, one drawn at a time in proportion to its weight. A clip
// names a synthesised effect: the sound template whose effect is played.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Ref.h"
#include "game/audio/SimpleFXSynth.h"

namespace hb {

struct WeightedAudioClip {
    Ref<SimpleFXSynth> clip;  // a sound template under templates/sounds/
    int32_t weight = 1;
};

class WeightedAudioList {
public:
    std::vector<WeightedAudioClip> weightedItems;

    // Null without items; the weight sum is computed on first use and kept.
    [[nodiscard]] AudioClip* WeightedSelection();

private:
    int32_t m_WeightSum = -1;
};

}  // namespace hb
