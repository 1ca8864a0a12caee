#pragma once
// Shows the text of the heaviest clip on a label (the earlier one on a tie) and blends the
// clips' colours and font sizes with the label's own, recorded in the first processed
// frame. Where no single clip is under way and the label's own share outweighs every
// clip, the label's own text shows. Playback stopping puts all three back.
#include <string>

#include "engine/timeline/TimelineTrack.h"
#include "engine/ui/TextLabel.h"

namespace hb {

class TextSwitcherBehaviour : public ClipBehaviour {
public:
    Color color = Color::White();
    int fontSize = 14;
    std::string text;
};

class TextSwitcherClip : public TrackClipOf<TextSwitcherBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::Blending; }
};

class TextSwitcherMixerBehaviour : public TrackMixerOf<TextLabel, TextSwitcherBehaviour> {
public:
    void OnPlaybackStopped() override;

protected:
    void Mix(TextLabel& label) override;

private:
    bool m_FirstFrameHappened = false;
    Ref<TextLabel> m_Label;
    Color m_DefaultColor;
    int m_DefaultFontSize = 0;
    std::string m_DefaultText;
};

class TextSwitcherTrack : public TimelineTrackOf<TextSwitcherClip, TextSwitcherMixerBehaviour> {};

}  // namespace hb
