#pragma once
// How loud a source placed in the world is in each ear.
//
// Distance d from the listener gives the level a (1 up to nearDistance, no further fall
// past farDistance):  inverse distance  a = near / d;  linear  a = 1 - (d - near)/(far - near).
// The direction in the listener's own axes gives the pan p = x / sqrt(x^2 + z^2) in
// [-1, 1] (up and down do not pan), and the equal-power law with the angle
// t = (p + 1) * pi/4 gives  left = sqrt2 * cos t,  right = sqrt2 * sin t:  1 and 1 in front,
// so a source straight ahead is as loud as a flat one, and left^2 + right^2 = 2 wherever
// it is, so a sound going round the listener keeps its loudness. The source's `spatial`
// share blends from flat (1, 1) to the placed gains.
#include "engine/base/Math.h"

namespace hb {

enum class DistanceFalloff { InverseDistance = 0, Linear = 1 };

struct StereoGain {
    float left = 1;
    float right = 1;
};

struct SpatialSetting {
    float spatial = 0;
    float nearDistance = 1;
    float farDistance = 100;
    DistanceFalloff falloff = DistanceFalloff::InverseDistance;
};

struct ListenerPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
};

[[nodiscard]] float DistanceLevel(const SpatialSetting& setting, float distance);
// The equal-power law above for a pan in [-1, 1] (clamped): 1 and 1 in the middle.
[[nodiscard]] StereoGain EqualPowerPan(float pan);
[[nodiscard]] StereoGain SpatialGain(const SpatialSetting& setting, Vector3 source, const ListenerPose& listener);

}  // namespace hb
