/*
 * Blends four light values from the weighted clips over a baseline taken from the light itself.
 * The first mix records that baseline, each mix writes the blend to the light, and teardown writes
 * the baseline back. m_FirstFrameHappened tells whether the defaults hold recorded values, so a
 * teardown without a mix changes nothing.
 */
#include "game/timeline/LightControl.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "game/timeline/TrackBlend.h"

namespace hb {

HB_REGISTER(LightControlBehaviour) {
    type.Field("color", &LightControlBehaviour::color);
    type.Field("intensity", &LightControlBehaviour::intensity);
    type.Field("bounceIntensity", &LightControlBehaviour::bounceIntensity);
    type.Field("range", &LightControlBehaviour::range);
}
HB_REGISTER(LightControlClip) {
    type.Base<TrackClip>();
    LightControlClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, LightControlTrack) {
    type.Base<TimelineTrack>();
    LightControlTrack::RegisterClips(type);
}

void LightControlMixerBehaviour::Mix(Light& light) {
    // The baseline has to be read before the first write below; taken later, it would hold clip
    // values.
    if (!m_FirstFrameHappened) {
        m_Light = &light;
        m_DefaultColor = light.color;
        m_DefaultIntensity = light.intensity;
        m_DefaultBounceIntensity = light.bounceIntensity;
        m_DefaultRange = light.range;
        m_FirstFrameHappened = true;
    }
    WeightedBlend<Color> color;
    WeightedBlend<float> intensity, bounce, range;
    for (int i = 0; i < InputCount(); ++i) {
        const float w = Input(i).weight;
        const LightControlBehaviour& clip = BehaviourAt(i);
        color.Add(w, clip.color);
        intensity.Add(w, clip.intensity);
        bounce.Add(w, clip.bounceIntensity);
        range.Add(w, clip.range);
    }
    // The recorded default goes in, not the light's current value, which already holds the
    // previous frame's blend and would drift.
    light.color = color.With(m_DefaultColor);
    light.intensity = intensity.With(m_DefaultIntensity);
    light.bounceIntensity = bounce.With(m_DefaultBounceIntensity);
    light.range = range.With(m_DefaultRange);
}

void LightControlMixerBehaviour::OnDestroyed() {
    if (!m_FirstFrameHappened) return;
    // The light may be gone before the timeline; the restore is then skipped, but the flag is
    // still cleared.
    if (Light* light = m_Light.Get()) {
        light->color = m_DefaultColor;
        light->intensity = m_DefaultIntensity;
        light->bounceIntensity = m_DefaultBounceIntensity;
        light->range = m_DefaultRange;
    }
    m_FirstFrameHappened = false;
}

}  // namespace hb
