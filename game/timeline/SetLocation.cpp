/*
 * Snaps a transform to authored places, keeping no state and never moving the object back
 * afterwards.
 */
#include "game/timeline/SetLocation.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "game/timeline/TrackBlend.h"

namespace hb {

HB_REGISTER(SetLocationBehaviour) {
    type.Field("position", &SetLocationBehaviour::position);
    type.Field("eulerAngles", &SetLocationBehaviour::eulerAngles);
}
HB_REGISTER(SetLocationClip) {
    type.Base<TrackClip>();
    SetLocationClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, SetLocationTrack) {
    type.Base<TimelineTrack>();
    SetLocationTrack::RegisterClips(type);
}

void SetLocationMixerBehaviour::Mix(Transform& transform) {
    for (int i = 0; i < InputCount(); ++i) {
        // Partial weights are skipped, so the object jumps from place to place and does not glide.
        if (!IsFullWeight(Input(i).weight)) continue;
        const SetLocationBehaviour& clip = BehaviourAt(i);
        // When several clips are full, each call overwrites the one before, and the last input
        // decides.
        transform.SetPositionAndRotation(clip.position, math::Euler(clip.eulerAngles));
    }
}

}  // namespace hb
