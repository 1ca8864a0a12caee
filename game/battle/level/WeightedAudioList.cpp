/*
 * Draws an entry by weight and returns the rendered clip of its effect, or null when the list or
 * the drawn reference is empty.
 */
#include "game/battle/level/WeightedAudioList.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/IListExtensions.h"

namespace hb {

HB_REGISTER(WeightedAudioClip) {
    type.Field("clip", &WeightedAudioClip::clip);
    type.Field("weight", &WeightedAudioClip::weight);
}
HB_REGISTER(WeightedAudioList) { type.Field("weightedItems", &WeightedAudioList::weightedItems); }

AudioClip* WeightedAudioList::WeightedSelection() {
    if (weightedItems.empty()) return nullptr;
    // Negative means not summed yet. Weights 1 and 3 give 4, and weights edited after the first
    // draw leave that sum unchanged.
    if (m_WeightSum < 0) {
        m_WeightSum = 0;
        for (const WeightedAudioClip& item : weightedItems) m_WeightSum += item.weight;
    }
    const WeightedAudioClip& picked =
        IListExtensions::WeightedSelection(weightedItems, m_WeightSum, [](const WeightedAudioClip& c) { return c.weight; });
    SimpleFXSynth* effect = picked.clip.Get();
    return effect ? &effect->RenderedClip() : nullptr;
}

}  // namespace hb
