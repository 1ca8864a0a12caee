/*
 * Blends an overlay colour from the clip weights over the image's recorded colour. The first mix
 * records that colour, and stopping restores it and rearms the recording for the next playback.
 */
#include "game/timeline/ScreenFader.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "game/timeline/TrackBlend.h"

namespace hb {

HB_REGISTER(ScreenFaderBehaviour) { type.Field("color", &ScreenFaderBehaviour::color); }
HB_REGISTER(ScreenFaderClip) {
    type.Base<TrackClip>();
    ScreenFaderClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, ScreenFaderTrack) {
    type.Base<TimelineTrack>();
    ScreenFaderTrack::RegisterClips(type);
}

void ScreenFaderMixerBehaviour::Mix(Image& image) {
    // Recording has to come before the write below, or a clip's colour would pass for the image's
    // own.
    if (!m_FirstFrameHappened) {
        m_Image = &image;
        m_DefaultColor = image.color;
        m_FirstFrameHappened = true;
    }
    WeightedBlend<Color> color;
    for (int i = 0; i < InputCount(); ++i) color.Add(Input(i).weight, BehaviourAt(i).color);
    image.color = color.With(m_DefaultColor);
}

void ScreenFaderMixerBehaviour::OnPlaybackStopped() {
    if (!m_FirstFrameHappened) return;
    if (Image* image = m_Image.Get()) image->color = m_DefaultColor;
    m_FirstFrameHappened = false;
}

}  // namespace hb
