#pragma once
// Moves and turns an object from a start place to an end place along a chosen curve. A
// clip without a start place starts where the object stands. Clips blend with each other
// and with the object's own placement; a clip without an end place does nothing.
#include "engine/anim/Curve.h"
#include "engine/base/Transform.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

enum class TweenType { Linear = 0, Deceleration = 1, Harmonic = 2, Custom = 3 };

class TransformTweenBehaviour : public ClipBehaviour {
public:
    Ref<Transform> startLocation;
    Ref<Transform> endLocation;
    bool tweenPosition = true;
    bool tweenRotation = true;
    TweenType tweenType = TweenType::Linear;
    float customStartingSpeed = 0;
    float customEndingSpeed = 0;

    // Run time.
    float inverseDuration = 0;
    Vector3 startingPosition{0};
    Quaternion startingRotation{1, 0, 0, 0};
    Curve currentCurve;
    bool startTaken = false;  // the start values hold a placement of this playback
    bool inert = false;       // a clip of no length: nothing to tween over

    void OnPlaybackStarted() override;

    static constexpr float k_RightAngleInRads = 1.5707964f;
    [[nodiscard]] static Curve CurveOf(TweenType type, float startingSpeed, float endingSpeed);
};

class TransformTweenClip : public TrackClipOf<TransformTweenBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::Blending; }
};

class TransformTweenMixerBehaviour : public TrackMixerOf<Transform, TransformTweenBehaviour> {
protected:
    void Mix(Transform& transform) override;

private:
    bool m_FirstFrameHappened = false;
};

class TransformTweenTrack : public TimelineTrackOf<TransformTweenClip, TransformTweenMixerBehaviour> {};

// The unit rotation along q; a rotation of no length warns and reads as no turn at all.
[[nodiscard]] Quaternion NormalizedRotation(Quaternion q);

}  // namespace hb
