/*
 * Turns a source's place relative to the listener into a gain for each ear. SpatialGain moves the
 * offset into the listener's axes, scales the equal-power pan by the distance level and blends the
 * result towards flat. No state is kept between calls.
 */
#include "engine/audio/SpatialGain.h"

#include <algorithm>
#include <cmath>

namespace hb {

float DistanceLevel(const SpatialSetting& setting, float distance) {
    // The floor keeps the division below away from zero; a farDistance under it is raised to
    // match.
    const float nearest = std::max(setting.nearDistance, 1e-3f);
    const float farthest = std::max(setting.farDistance, nearest);
    const float d = std::clamp(distance, nearest, farthest);
    if (setting.falloff == DistanceFalloff::Linear)
        return farthest > nearest ? 1.0f - (d - nearest) / (farthest - nearest) : 1.0f;
    return nearest / d;
}

StereoGain EqualPowerPan(float pan) {
    // Pan -1 to 1 becomes 0 to pi/2, so 1 gives about (0, 1.414).
    const float angle = (math::Clamp(pan, -1.0f, 1.0f) + 1.0f) * math::kPi * 0.25f;
    constexpr float k_Sqrt2 = 1.41421356f;
    return {k_Sqrt2 * std::max(0.0f, std::cos(angle)), k_Sqrt2 * std::max(0.0f, std::sin(angle))};
}

StereoGain SpatialGain(const SpatialSetting& setting, Vector3 source, const ListenerPose& listener) {
    const float share = math::Clamp01(setting.spatial);
    if (share <= 0) return {};
    const Vector3 offset = glm::inverse(listener.rotation) * (source - listener.position);
    const float level = DistanceLevel(setting, glm::length(offset));
    const float across = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    // Straight above, below or at the listener there is no horizontal direction, so the pan is
    // centred.
    const StereoGain ears = EqualPowerPan(across > 1e-4f ? offset.x / across : 0.0f);
    const float left = ears.left * level;
    const float right = ears.right * level;
    // A left gain of 0 at share 0.5 becomes 0.5.
    return {1.0f + (left - 1.0f) * share, 1.0f + (right - 1.0f) * share};
}

}  // namespace hb
