#pragma once
// Drives a light's colour, intensity, bounce intensity and range from clips that blend
// with the light's own values, recorded in the first processed frame. The light gets
// those values back when the timeline is taken down.
#include "engine/graphics/Light.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

class LightControlBehaviour : public ClipBehaviour {
public:
    Color color = Color::White();
    float intensity = 1;
    float bounceIntensity = 1;
    float range = 10;
};

class LightControlClip : public TrackClipOf<LightControlBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::Blending; }
};

class LightControlMixerBehaviour : public TrackMixerOf<Light, LightControlBehaviour> {
public:
    void OnDestroyed() override;

protected:
    void Mix(Light& light) override;

private:
    bool m_FirstFrameHappened = false;
    Ref<Light> m_Light;
    Color m_DefaultColor;
    float m_DefaultIntensity = 0;
    float m_DefaultBounceIntensity = 0;
    float m_DefaultRange = 0;
};

class LightControlTrack : public TimelineTrackOf<LightControlClip, LightControlMixerBehaviour> {};

}  // namespace hb
