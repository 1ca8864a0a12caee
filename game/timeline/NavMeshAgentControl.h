#pragma once
// Sends a path agent walking: a clip that outweighs the rest (weight above one half) sets
// the agent's destination to its target's position, once per playback.
#include "engine/base/Transform.h"
#include "engine/nav/PathAgent.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

class NavMeshAgentControlBehaviour : public ClipBehaviour {
public:
    Ref<Transform> destination;
    bool destinationSet = false;  // run time

    void OnPlaybackStarted() override { destinationSet = false; }
};

class NavMeshAgentControlClip : public TrackClipOf<NavMeshAgentControlBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::None; }
};

class NavMeshAgentControlMixerBehaviour : public TrackMixerOf<PathAgent, NavMeshAgentControlBehaviour> {
protected:
    void Mix(PathAgent& agent) override;
};

class NavMeshAgentControlTrack
    : public TimelineTrackOf<NavMeshAgentControlClip, NavMeshAgentControlMixerBehaviour> {};

}  // namespace hb
