/*
 * Registers the text clip types and mixes their values onto one label. The first Mix records the
 * label and its own look, and each Mix blends from that record. OnPlaybackStopped writes the
 * record back and drops it, so that a later playback records anew.
 */
#include "game/timeline/TextSwitcher.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "game/timeline/TrackBlend.h"

namespace hb {

HB_REGISTER(TextSwitcherBehaviour) {
    type.Field("color", &TextSwitcherBehaviour::color);
    type.Field("fontSize", &TextSwitcherBehaviour::fontSize);
    type.Field("text", &TextSwitcherBehaviour::text);
}
HB_REGISTER(TextSwitcherClip) {
    type.Base<TrackClip>();
    TextSwitcherClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, TextSwitcherTrack) {
    type.Base<TimelineTrack>();
    TextSwitcherTrack::RegisterClips(type);
}

void TextSwitcherMixerBehaviour::Mix(TextLabel& label) {
    // The record has to be made before the first write below, or the blend would take its own
    // output for the label's look.
    if (!m_FirstFrameHappened) {
        m_Label = &label;
        m_DefaultColor = label.color;
        m_DefaultFontSize = label.fontSize;
        m_DefaultText = label.text;
        m_FirstFrameHappened = true;
    }
    WeightedBlend<Color> color;
    WeightedBlend<float> fontSize;
    float greatest = 0;
    int active = 0;
    const std::string* text = nullptr;
    for (int i = 0; i < InputCount(); ++i) {
        const float w = Input(i).weight;
        const TextSwitcherBehaviour& clip = BehaviourAt(i);
        if (w > greatest) {
            greatest = w;
            text = &clip.text;
        }
        color.Add(w, clip.color);
        fontSize.Add(w, static_cast<float>(clip.fontSize));
        if (!IsZeroWeight(w)) ++active;
    }
    label.color = color.With(m_DefaultColor);
    label.fontSize = math::RoundToInt(fontSize.With(static_cast<float>(m_DefaultFontSize)));
    // A lone clip at weight 0.3 keeps its text although the label's share is 0.7. Clips at 0.2 and
    // 0.3 leave a share of 0.5, more than 0.3, so the default text wins.
    if (active != 1 && 1 - color.Weight() > greatest) text = &m_DefaultText;
    if (text) label.text = *text;
}

void TextSwitcherMixerBehaviour::OnPlaybackStopped() {
    if (!m_FirstFrameHappened) return;
    if (TextLabel* label = m_Label.Get()) {
        label->color = m_DefaultColor;
        label->fontSize = m_DefaultFontSize;
        label->text = m_DefaultText;
    }
    m_FirstFrameHappened = false;
}

}  // namespace hb
