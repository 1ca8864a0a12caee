/*
 * Copies vectors and quaternions between the two libraries one component at a time, with no axis
 * flipped and no unit rescaled.
 */
#pragma once
// Conversions between the engine's math types and Bullet's. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include "engine/base/Math.h"

namespace hb::physics_detail {

[[nodiscard]] inline btVector3 ToBt(Vector3 v) noexcept { return {v.x, v.y, v.z}; }
[[nodiscard]] inline Vector3 FromBt(const btVector3& v) noexcept { return {v.x(), v.y(), v.z()}; }
[[nodiscard]] inline btQuaternion ToBt(Quaternion q) noexcept { return {q.x, q.y, q.z, q.w}; }
// The engine's constructor takes w first while Bullet's takes it last, so the order differs from
// the line above.
[[nodiscard]] inline Quaternion FromBt(const btQuaternion& q) noexcept { return Quaternion{q.w(), q.x(), q.y(), q.z()}; }
[[nodiscard]] inline btTransform ToBt(Vector3 position, Quaternion rotation) noexcept {
    return btTransform(ToBt(rotation), ToBt(position));
}
[[nodiscard]] inline Vector3 AbsScale(Vector3 s) noexcept { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

}  // namespace hb::physics_detail
