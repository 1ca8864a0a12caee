#include "engine/audio/SpatialGain.h"

#include <algorithm>
#include <cmath>

namespace hb {

float DistanceLevel(const SpatialSetting& setting, float distance) {
    const float nearest = std::max(setting.nearDistance, 1e-3f);
    const float farthest = std::max(setting.farDistance, nearest);
    const float d = std::clamp(distance, nearest, farthest);
    if (setting.falloff == DistanceFalloff::Linear)
        return farthest > nearest ? 1.0f - (d - nearest) / (farthest - nearest) : 1.0f;
    return nearest / d;
}

StereoGain SpatialGain(const SpatialSetting& setting, Vector3 source, const ListenerPose& listener) {
    const float share = math::Clamp01(setting.spatial);
    if (share <= 0) return {};
    const Vector3 offset = glm::inverse(listener.rotation) * (source - listener.position);
    const float level = DistanceLevel(setting, glm::length(offset));
    const float across = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    const float pan = across > 1e-4f ? math::Clamp(offset.x / across, -1.0f, 1.0f) : 0.0f;
    const float angle = (pan + 1.0f) * math::kPi * 0.25f;
    constexpr float k_Sqrt2 = 1.41421356f;
    const float left = k_Sqrt2 * std::max(0.0f, std::cos(angle)) * level;
    const float right = k_Sqrt2 * std::max(0.0f, std::sin(angle)) * level;
    return {1.0f + (left - 1.0f) * share, 1.0f + (right - 1.0f) * share};
}

}  // namespace hb
