/*
 * Sums the input weights without normalizing them, and looks up the track's binding anew on each
 * call.
 */
#include "engine/timeline/TrackMixer.h"

#include "engine/timeline/TimelineTrack.h"

namespace hb {

float TrackMixer::TotalWeight() const noexcept {
    float total = 0;
    for (const MixerInput& input : m_Inputs) total += input.weight;
    return total;
}

Object* TrackMixer::BoundObject() const { return m_Track ? m_Track->binding.Get() : nullptr; }

}  // namespace hb
