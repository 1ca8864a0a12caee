/*
 * Tweens a transform between two places and blends several tweens by weight. OnPlaybackStarted
 * prepares a behaviour: the curve, the inverse duration and, where a start location is set, the
 * start placement. Mix fills in start placements still lacking, adds up the weighted results and
 * gives the remaining weight to the object's placement as read at the top of the call. The start
 * is sampled once per playback, while the end location is read on every Mix.
 */
#include "game/timeline/TransformTween.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "engine/timeline/TrackClip.h"

namespace hb {

HB_REGISTER(TransformTweenBehaviour) {
    RegisterEnum<TweenType>({{"Linear", TweenType::Linear},
                             {"Deceleration", TweenType::Deceleration},
                             {"Harmonic", TweenType::Harmonic},
                             {"Custom", TweenType::Custom}});
    type.Field("startLocation", &TransformTweenBehaviour::startLocation);
    type.Field("endLocation", &TransformTweenBehaviour::endLocation);
    type.Field("tweenPosition", &TransformTweenBehaviour::tweenPosition);
    type.Field("tweenRotation", &TransformTweenBehaviour::tweenRotation);
    type.Field("tweenType", &TransformTweenBehaviour::tweenType);
    type.Field("customStartingSpeed", &TransformTweenBehaviour::customStartingSpeed);
    type.Field("customEndingSpeed", &TransformTweenBehaviour::customEndingSpeed);
}
HB_REGISTER(TransformTweenClip) {
    type.Base<TrackClip>();
    TransformTweenClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, TransformTweenTrack) {
    type.Base<TimelineTrack>();
    TransformTweenTrack::RegisterClips(type);
}

// Each curve runs from 0 at the start to 1 at the end; they differ in their end slopes. Custom
// with speeds 1 and 0 yields the same keys as Deceleration.
Curve TransformTweenBehaviour::CurveOf(TweenType type, float startingSpeed, float endingSpeed) {
    constexpr float k = k_RightAngleInRads;
    switch (type) {
        case TweenType::Linear: return Curve{{0, 0, 1, 1}, {1, 1, 1, 1}};
        case TweenType::Deceleration: return Curve{{0, 0, -k, k}, {1, 1, 0, 0}};
        case TweenType::Harmonic: return Curve{{0, 0, 0, 0}, {1, 1, 0, 0}};
        case TweenType::Custom: break;
    }
    return Curve{{0, 0, -k * startingSpeed, k * startingSpeed}, {1, 1, k * endingSpeed, k * endingSpeed}};
}

void TransformTweenBehaviour::OnPlaybackStarted() {
    startTaken = false;
    const double duration = Clip() ? Clip()->duration : 0;
    // Checked before the division below; a behaviour without a clip has duration 0 and is inert
    // too.
    inert = math::Approximately(static_cast<float>(duration), 0);
    if (inert) {
        Log::Error("A TransformTween cannot have a duration of zero.");
        return;
    }
    // With a duration of 4 this is 0.25, so local time 1 reads the curve at 0.25.
    inverseDuration = static_cast<float>(1 / duration);
    currentCurve = CurveOf(tweenType, customStartingSpeed, customEndingSpeed);
    if (Transform* start = startLocation.Get()) {
        startingPosition = start->Position();
        startingRotation = start->Rotation();
        startTaken = true;
    }
}

Quaternion NormalizedRotation(Quaternion q) {
    const float length = glm::length(q);
    if (!(length > 0)) {
        Log::Warning("Cannot normalize a quaternion with zero magnitude.");
        return Quaternion{1, 0, 0, 0};
    }
    return q / length;
}

namespace {

// The normalised straight-line blend of two rotations, the short way round.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    // q and -q are the same rotation, and a negative dot product means the other sign is nearer.
    if (glm::dot(a, b) < 0) b = -b;
    return NormalizedRotation(a * (1 - t) + b * t);
}

}  // namespace

void TransformTweenMixerBehaviour::Mix(Transform& transform) {
    const Vector3 p0 = transform.Position();
    const Quaternion r0 = transform.Rotation();
    Vector3 positionSum{0};
    float positionWeight = 0;
    Quaternion rotationSum{0, 0, 0, 0};
    float rotationWeight = 0;
    for (int i = 0; i < InputCount(); ++i) {
        TransformTweenBehaviour& clip = BehaviourAt(i);
        Transform* end = clip.endLocation.Get();
        // Skipped clips add no weight, so their share falls to the object's own placement.
        if (!end || clip.inert) continue;
        const float w = Input(i).weight;
        // The first clip without a start place starts where the object stood when the
        // timeline began; a later one starts where the object is when it first weighs in.
        if (!clip.startTaken && (!m_FirstFrameHappened || w > 0)) {
            clip.startingPosition = p0;
            clip.startingRotation = r0;
            clip.startTaken = true;
            m_FirstFrameHappened = true;
        }
        const float s = clip.currentCurve(static_cast<float>(Input(i).localTime) * clip.inverseDuration);
        // A curve with steep end slopes may swing outside 0 to 1; the clamp keeps the object
        // between its two places.
        const float t = math::Clamp01(s);
        if (clip.tweenPosition) {
            positionSum += w * (clip.startingPosition + (end->Position() - clip.startingPosition) * t);
            positionWeight += w;
        }
        if (clip.tweenRotation) {
            Quaternion q = NormalizedRotation(Nlerp(clip.startingRotation, end->Rotation(), t));
            // Like rotations with opposite signs would cancel in the sum. For the first clip the
            // dot product is 0 and nothing is flipped.
            if (glm::dot(rotationSum, q) < 0) q = -q;
            rotationSum += w * q;
            rotationWeight += w;
        }
    }
    // A clip at x = 8 with weight 0.25 and the object at x = 4 give 2 + 0.75 * 4 = 5.
    const Vector3 position = positionSum + (1 - positionWeight) * p0;
    const Quaternion rotation = rotationSum + (1 - rotationWeight) * r0;
    transform.SetPositionAndRotation(position, NormalizedRotation(rotation));
}

}  // namespace hb
