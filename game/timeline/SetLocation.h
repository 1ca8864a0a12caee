#pragma once
// Puts an object at a place: every fully weighted clip sets the object's world position
// and rotation (Euler angles in degrees).
#include "engine/base/Transform.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

class SetLocationBehaviour : public ClipBehaviour {
public:
    Vector3 position{0};
    Vector3 eulerAngles{0};
};

class SetLocationClip : public TrackClipOf<SetLocationBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::None; }
};

class SetLocationMixerBehaviour : public TrackMixerOf<Transform, SetLocationBehaviour> {
protected:
    void Mix(Transform& transform) override;
};

class SetLocationTrack : public TimelineTrackOf<SetLocationClip, SetLocationMixerBehaviour> {};

}  // namespace hb
