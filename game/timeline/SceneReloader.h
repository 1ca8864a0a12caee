#pragma once
// Reloads the scene the bound object belongs to once a clip plays fully. One request per
// playback: the reload takes the timeline down with the scene, and asking again while
// the new scene is on its way would only load it a second time.
#include <memory>

#include "engine/scene/SceneManager.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

class SceneReloaderBehaviour : public ClipBehaviour {};

class SceneReloaderClip : public TrackClipOf<SceneReloaderBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::None; }
};

class SceneReloaderMixerBehaviour : public TrackMixerOf<SceneObject, SceneReloaderBehaviour> {
protected:
    void Mix(SceneObject& object) override;

private:
    bool m_Requested = false;
};

class SceneReloaderTrack : public TimelineTrackOf<SceneReloaderClip, SceneReloaderMixerBehaviour> {};

}  // namespace hb
