#pragma once
// Stateless aiming for projectiles: the velocity that sends a straight or accelerating
// projectile at a point, the launch angle or speed that lands a lobbed one on a point,
// flight times, and iterative leads on moving targets. Angles are degrees; g is the
// positive magnitude of vertical gravity (the overloads without it read the physics
// world's). No solution gives NaN angles and zero vectors.
#include <cstdint>

#include "engine/base/Math.h"

namespace hb {

enum class BallisticArcHeight : int32_t { UseHigh = 0, UseLow = 1, PreferHigh = 2, PreferLow = 3 };
enum class BallisticFireMode : int32_t { UseLaunchSpeed = 0, UseLaunchAngle = 1 };

namespace Ballistics {

[[nodiscard]] Vector3 CalculateLinearFireVector(Vector3 firePosition, Vector3 targetPosition, float launchSpeed);
[[nodiscard]] float CalculateLinearFlightTime(Vector3 firePosition, Vector3 targetPosition, float launchSpeed,
                                              float acceleration);
[[nodiscard]] Vector3 CalculateLinearLeadingTargetPoint(Vector3 firePosition, Vector3 targetPosition,
                                                        Vector3 targetVelocity, float launchSpeed, float acceleration,
                                                        int32_t precision);

[[nodiscard]] float CalculateBallisticFireAngle(Vector3 firePosition, Vector3 targetPosition, float launchSpeed,
                                                BallisticArcHeight arcHeight, float g);
[[nodiscard]] float CalculateBallisticFireAngle(Vector3 firePosition, Vector3 targetPosition, float launchSpeed,
                                                BallisticArcHeight arcHeight);
[[nodiscard]] Vector3 CalculateBallisticFireVectorFromVelocity(Vector3 firePosition, Vector3 targetPosition,
                                                               float launchSpeed, BallisticArcHeight arcHeight, float g);
[[nodiscard]] Vector3 CalculateBallisticFireVectorFromVelocity(Vector3 firePosition, Vector3 targetPosition,
                                                               float launchSpeed, BallisticArcHeight arcHeight);
[[nodiscard]] Vector3 CalculateBallisticFireVectorFromAngle(Vector3 firePosition, Vector3 targetPosition,
                                                            float launchAngle, float g);
[[nodiscard]] Vector3 CalculateBallisticFireVectorFromAngle(Vector3 firePosition, Vector3 targetPosition,
                                                            float launchAngle);
[[nodiscard]] float CalculateBallisticFlightTime(Vector3 firePosition, Vector3 targetPosition, float launchSpeed,
                                                 float fireAngle, float g);
[[nodiscard]] float CalculateBallisticFlightTime(Vector3 firePosition, Vector3 targetPosition, float launchSpeed,
                                                 float fireAngle);
[[nodiscard]] Vector3 CalculateBallisticLeadingTargetPointWithSpeed(Vector3 firePosition, Vector3 targetPosition,
                                                                    Vector3 targetVelocity, float launchSpeed,
                                                                    BallisticArcHeight arcHeight, float g,
                                                                    int32_t precision);
[[nodiscard]] Vector3 CalculateBallisticLeadingTargetPointWithSpeed(Vector3 firePosition, Vector3 targetPosition,
                                                                    Vector3 targetVelocity, float launchSpeed,
                                                                    BallisticArcHeight arcHeight, int32_t precision);
// `arcHeight` is not used: the angle fixes the arc.
[[nodiscard]] Vector3 CalculateBallisticLeadingTargetPointWithAngle(Vector3 firePosition, Vector3 targetPosition,
                                                                    Vector3 targetVelocity, float launchAngle,
                                                                    BallisticArcHeight arcHeight, float g,
                                                                    int32_t precision);
[[nodiscard]] Vector3 CalculateBallisticLeadingTargetPointWithAngle(Vector3 firePosition, Vector3 targetPosition,
                                                                    Vector3 targetVelocity, float launchAngle,
                                                                    BallisticArcHeight arcHeight, int32_t precision);

// v / |v| above 0.00001, else zero.
[[nodiscard]] Vector3 SafeNormalize(Vector3 v);
// `direction` rotated by `degrees` about direction × up: positive raises it.
[[nodiscard]] Vector3 TiltUp(Vector3 direction, float degrees);

}  // namespace Ballistics
}  // namespace hb
