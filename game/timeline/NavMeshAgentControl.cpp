/*
 * Hands a clip's target to the path agent as a single order once the clip weighs enough. A flag on
 * each clip marks the order as given, and the clip's own playback start clears it.
 */
#include "game/timeline/NavMeshAgentControl.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(NavMeshAgentControlBehaviour) { type.Field("destination", &NavMeshAgentControlBehaviour::destination); }
HB_REGISTER(NavMeshAgentControlClip) {
    type.Base<TrackClip>();
    NavMeshAgentControlClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, NavMeshAgentControlTrack) {
    type.Base<TimelineTrack>();
    NavMeshAgentControlTrack::RegisterClips(type);
}

void NavMeshAgentControlMixerBehaviour::Mix(PathAgent& agent) {
    for (int i = 0; i < InputCount(); ++i) {
        NavMeshAgentControlBehaviour& clip = BehaviourAt(i);
        // Exactly 0.5 is not enough, so two clips at an even crossfade both wait.
        if (!(Input(i).weight > 0.5f) || clip.destinationSet) continue;
        // Without a target, or off the mesh, the flag stays false and the next mix tries again.
        if (Transform* target = clip.destination.Get(); target && agent.IsOnNavMesh()) {
            agent.SetDestination(target->Position());
            clip.destinationSet = true;
        }
    }
}

}  // namespace hb
