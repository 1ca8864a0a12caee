/*
 * Solves launch angles, launch vectors and flight times for straight and arced shots, and uses
 * them to aim ahead of moving targets. Heights are along y, angles are in degrees, and `g` is a
 * positive magnitude; overloads without it read the world's gravity and forward. An arc that
 * cannot reach yields a NaN angle, which the vector functions turn into a zero vector. The leading
 * functions repeat the flight-time solution, each time aiming at where the target would be by
 * then.
 */
#include "game/battle/projectiles/Ballistics.h"

#include <cmath>
#include <limits>

#include "engine/physics/Physics.h"

namespace hb {

namespace Ballistics {
namespace {

constexpr float k_Deg2Rad = 0.01745329f;
constexpr float k_Rad2Deg = 57.29578f;
// The smallest positive float, so a magnitude below it can only be zero.
constexpr float k_Epsilon = std::numeric_limits<float>::denorm_min();
const float k_NaN = std::numeric_limits<float>::quiet_NaN();

// Gravity points down with a negative y, while the formulas below expect a positive strength.
float WorldGravity() { return std::fabs(Physics::Gravity().y); }

// The tolerance is a millionth of the larger value: 1000 and 1000.0005 count as equal. Against
// zero it shrinks with the other value, so only a practically zero number matches.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), k_Epsilon * 8);
}

Vector3 Horizontal(Vector3 from, Vector3 to) { return Vector3{to.x - from.x, 0, to.z - from.z}; }

}  // namespace

// Vectors of length 0.00001 or less become zero instead of being divided by a tiny length.
Vector3 SafeNormalize(Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.00001f ? v / length : Vector3{0};
}

Vector3 TiltUp(Vector3 direction, float degrees) {
    // Turning about this axis by a positive angle lifts the direction: (1, 0, 0) tilted by 90
    // degrees becomes (0, 1, 0). A vertical direction has no such axis and is returned as it is.
    const Vector3 axis = glm::cross(direction, math::kUp);
    const float length = std::sqrt(glm::dot(axis, axis));
    if (length <= 0) return direction;
    return glm::angleAxis(degrees * k_Deg2Rad, axis / length) * direction;
}

Vector3 CalculateLinearFireVector(Vector3 firePosition, Vector3 targetPosition, float launchSpeed) {
    // With zero speed the result would lose its direction, so a tiny speed stands in.
    if (std::fabs(launchSpeed) < k_Epsilon) launchSpeed = 0.001f;
    return SafeNormalize(targetPosition - firePosition) * launchSpeed;
}

float CalculateLinearFlightTime(Vector3 firePosition, Vector3 targetPosition, float launchSpeed, float acceleration) {
    const Vector3 offset = targetPosition - firePosition;
    const float distance = std::sqrt(glm::dot(offset, offset));
    // Solves distance = speed * t + acceleration * t * t / 2 in a form that does not divide by the
    // acceleration, so zero is allowed: distance 10 at speed 5 gives 20 / (5 + 5) = 2 seconds.
    // Braking too hard to arrive makes the root NaN.
    return 2 * distance / (std::sqrt(launchSpeed * launchSpeed + 2 * acceleration * distance) + launchSpeed);
}

Vector3 CalculateLinearLeadingTargetPoint(Vector3 firePosition, Vector3 targetPosition, Vector3 targetVelocity,
                                          float launchSpeed, float acceleration, int32_t precision) {
    // Each pass times the flight to the last estimate and moves the target on by that time. For a
    // target 10 away, receding at 2, and a shot at constant speed 5, the estimates run 14, 15.6
    // and on towards 16.7. A precision of 0 returns the present position.
    Vector3 estimate = targetPosition;
    for (int32_t i = 0; i < precision; ++i) {
        const float time = CalculateLinearFlightTime(firePosition, estimate, launchSpeed, acceleration);
        // A projectile that slows to a stop before arriving never gets there: no lead.
        if (!std::isfinite(time)) return targetPosition;
        estimate = targetPosition + targetVelocity * time;
    }
    return estimate;
}

float CalculateBallisticFireAngle(Vector3 firePosition, Vector3 targetPosition, float launchSpeed,
                                  BallisticArcHeight arcHeight, float g) {
    const Vector3 horizontal = Horizontal(firePosition, targetPosition);
    const float d = std::sqrt(glm::dot(horizontal, horizontal));
    const float dy = targetPosition.y - firePosition.y;
    // Without horizontal distance the division by g * d below breaks down, so a target straight
    // above or below is answered directly; the high arcs go straight up in either case.
    if (Approximately(d, 0)) {
        if (arcHeight == BallisticArcHeight::UseHigh || arcHeight == BallisticArcHeight::PreferHigh) return 90;
        if (dy > 0) return 90;
        if (dy < 0) return -90;
    }
    const float v2 = launchSpeed * launchSpeed;
    // Two arcs reach the target when this is positive, one when it is zero, none when it is
    // negative. With speed 10, g = 10, d = 8 and equal heights it is 3600, so the root is 60 and
    // the angles are atan(160 / 80), about 63.4 degrees, and atan(40 / 80), about 26.6.
    const float disc = v2 * v2 - g * (g * d * d + 2 * dy * v2);
    const float root = std::sqrt(disc);  // NaN for a negative disc
    const float high = std::atan((v2 + root) / (g * d));
    const float low = std::atan((v2 - root) / (g * d));
    if (std::isnan(high) && std::isnan(low)) return k_NaN;
    float chosen = k_NaN;
    switch (arcHeight) {
        case BallisticArcHeight::UseHigh: chosen = high; break;
        case BallisticArcHeight::UseLow: chosen = low; break;
        // The Prefer settings fall back to the other arc if theirs is NaN, whereas the Use
        // settings return the NaN.
        case BallisticArcHeight::PreferHigh: chosen = std::isnan(high) ? low : high; break;
        case BallisticArcHeight::PreferLow: chosen = std::isnan(low) ? high : low; break;
    }
    return chosen * k_Rad2Deg;
}

float CalculateBallisticFireAngle(Vector3 firePosition, Vector3 targetPosition, float launchSpeed,
                                  BallisticArcHeight arcHeight) {
    return CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, WorldGravity());
}

Vector3 CalculateBallisticFireVectorFromVelocity(Vector3 firePosition, Vector3 targetPosition, float launchSpeed,
                                                 BallisticArcHeight arcHeight, float g) {
    const float angle = CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, g);
    if (std::isnan(angle)) return Vector3{0};
    const Vector3 horizontal = Horizontal(firePosition, targetPosition);
    const float d = std::sqrt(glm::dot(horizontal, horizontal));
    // Straight up or down any heading will do, since tilting forward by 90 degrees either way
    // makes it vertical.
    const Vector3 direction = d > 0 ? horizontal / d : math::kForward;
    // Normalising again removes the rounding of the rotation, so the vector's length matches the
    // launch speed.
    return SafeNormalize(TiltUp(direction, angle)) * launchSpeed;
}

Vector3 CalculateBallisticFireVectorFromVelocity(Vector3 firePosition, Vector3 targetPosition, float launchSpeed,
                                                 BallisticArcHeight arcHeight) {
    return CalculateBallisticFireVectorFromVelocity(firePosition, targetPosition, launchSpeed, arcHeight,
                                                    WorldGravity());
}

// Finds the one speed at which an arc of the given angle passes through the target. At 45 degrees,
// distance 10, equal heights and g = 10, q is about 14.14 and the speed comes out as 10.
Vector3 CalculateBallisticFireVectorFromAngle(Vector3 firePosition, Vector3 targetPosition, float launchAngle,
                                              float g) {
    const Vector3 horizontal = Horizontal(firePosition, targetPosition);
    const float d = std::sqrt(glm::dot(horizontal, horizontal));
    const float theta = launchAngle * k_Deg2Rad;
    const float q = 2 * (firePosition.y - targetPosition.y) * std::cos(theta) + 2 * d * std::sin(theta);
    const float denominator = std::sqrt(q);
    // Written as a negation so that NaN is caught too: q turns negative when the target lies above
    // the straight line along the launch angle, which no speed can reach.
    if (!(denominator > 0)) return Vector3{0};
    const float speed = std::sqrt(g) * d * std::sqrt(1 / std::cos(theta)) / denominator;
    return TiltUp(horizontal / d, launchAngle) * speed;
}

Vector3 CalculateBallisticFireVectorFromAngle(Vector3 firePosition, Vector3 targetPosition, float launchAngle) {
    return CalculateBallisticFireVectorFromAngle(firePosition, targetPosition, launchAngle, WorldGravity());
}

float CalculateBallisticFlightTime(Vector3 firePosition, Vector3 targetPosition, float launchSpeed, float fireAngle,
                                   float g) {
    const Vector3 horizontal = Horizontal(firePosition, targetPosition);
    const float d = std::sqrt(glm::dot(horizontal, horizontal));
    const float theta = fireAngle * k_Deg2Rad;
    const float vy = launchSpeed * std::sin(theta);
    const float vx = launchSpeed * std::cos(theta);
    const float h0 = firePosition.y - targetPosition.y;
    // Becomes NaN when the arc's peak stays below the target's height, and the time returned is
    // then NaN as well.
    const float r = std::sqrt(vy * vy + 2 * g * h0);
    const float t1 = (vy - r) / g;
    const float t2 = (vy + r) / g;
    // A target above the muzzle has its height crossed twice, rising and falling. The crossing
    // that lies closer to the target horizontally wins; a first crossing at or before launch is
    // ruled out.
    if (t1 > 0 && std::fabs(d - vx * t1) < std::fabs(d - vx * t2)) return t1;
    return t2;
}

float CalculateBallisticFlightTime(Vector3 firePosition, Vector3 targetPosition, float launchSpeed, float fireAngle) {
    return CalculateBallisticFlightTime(firePosition, targetPosition, launchSpeed, fireAngle, WorldGravity());
}

Vector3 CalculateBallisticLeadingTargetPointWithSpeed(Vector3 firePosition, Vector3 targetPosition,
                                                      Vector3 targetVelocity, float launchSpeed,
                                                      BallisticArcHeight arcHeight, float g, int32_t precision) {
    // A precision below 2 turns the prediction off.
    if (precision < 2) return targetPosition;
    Vector3 estimate = targetPosition;
    for (int32_t i = 0; i < precision; ++i) {
        const float angle = CalculateBallisticFireAngle(firePosition, estimate, launchSpeed, arcHeight, g);
        const float time = CalculateBallisticFlightTime(firePosition, estimate, launchSpeed, angle, g);
        // Zero signals that some estimate was out of reach; the linear version returns the
        // target's position instead, so callers must treat the two results differently.
        if (std::isnan(angle) || std::isnan(time)) return Vector3{0};
        estimate = targetPosition + targetVelocity * time;
    }
    return estimate;
}

Vector3 CalculateBallisticLeadingTargetPointWithSpeed(Vector3 firePosition, Vector3 targetPosition,
                                                      Vector3 targetVelocity, float launchSpeed,
                                                      BallisticArcHeight arcHeight, int32_t precision) {
    return CalculateBallisticLeadingTargetPointWithSpeed(firePosition, targetPosition, targetVelocity, launchSpeed,
                                                         arcHeight, WorldGravity(), precision);
}

// The angle already fixes the arc, so the arc preference has no effect. The speed is solved afresh
// for each estimate, because a target further along its path needs a different one.
Vector3 CalculateBallisticLeadingTargetPointWithAngle(Vector3 firePosition, Vector3 targetPosition,
                                                      Vector3 targetVelocity, float launchAngle,
                                                      BallisticArcHeight /*arcHeight*/, float g, int32_t precision) {
    if (precision < 2) return targetPosition;
    Vector3 estimate = targetPosition;
    for (int32_t i = 0; i < precision; ++i) {
        const Vector3 fire = CalculateBallisticFireVectorFromAngle(firePosition, estimate, launchAngle, g);
        const float speed = std::sqrt(glm::dot(fire, fire));
        const float time = CalculateBallisticFlightTime(firePosition, estimate, speed, launchAngle, g);
        if (std::isnan(speed) || std::isnan(time)) return Vector3{0};
        estimate = targetPosition + targetVelocity * time;
    }
    return estimate;
}

Vector3 CalculateBallisticLeadingTargetPointWithAngle(Vector3 firePosition, Vector3 targetPosition,
                                                      Vector3 targetVelocity, float launchAngle,
                                                      BallisticArcHeight arcHeight, int32_t precision) {
    return CalculateBallisticLeadingTargetPointWithAngle(firePosition, targetPosition, targetVelocity, launchAngle,
                                                         arcHeight, WorldGravity(), precision);
}

}  // namespace Ballistics
}  // namespace hb
