#pragma once
// Fades a screen overlay image to the clips' colours, blending with the image's own colour
// recorded in the first processed frame; the image gets its colour back when playback
// stops (a pause keeps the screen as it is).
#include "engine/timeline/TimelineTrack.h"
#include "engine/ui/Image.h"

namespace hb {

class ScreenFaderBehaviour : public ClipBehaviour {
public:
    Color color = Color::Black();
};

class ScreenFaderClip : public TrackClipOf<ScreenFaderBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::Blending; }
};

class ScreenFaderMixerBehaviour : public TrackMixerOf<Image, ScreenFaderBehaviour> {
public:
    void OnPlaybackStopped() override;

protected:
    void Mix(Image& image) override;

private:
    bool m_FirstFrameHappened = false;
    Ref<Image> m_Image;
    Color m_DefaultColor;
};

class ScreenFaderTrack : public TimelineTrackOf<ScreenFaderClip, ScreenFaderMixerBehaviour> {};

}  // namespace hb
