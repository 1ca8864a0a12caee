/*
 * Implements the scalar, vector and rotation helpers, mostly as pure functions; the
 * `SmoothTowards` family also updates the caller's `velocity`. Angles are degrees at the interface
 * and become radians only around trigonometric and glm calls. Direction code builds on
 * `Normalized`, which answers an exact zero vector for input too short to have a direction.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <charconv>

namespace hb::math {

// Equal bounds give 0 instead of a division by zero. Reversed bounds work too: a = 20, b = 10, v =
// 15 gives -5 / -10 = 0.5.
float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 delta = target - current;
    float dist = Magnitude(delta);
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + delta / dist * maxDistance;
}

// floor rounds down, so a negative t wraps upwards: Repeat(-1, 3) = -1 + 3 = 2. The clamp catches
// results that rounding pushes just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

// From 350 to 10, `Repeat` turns -340 into 20; from 10 to 350 it gives 340, which becomes -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The tolerance grows with the values (about 0.001 at 1000) and has a floor just under 1e-6, so
// comparisons near zero still work.
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8.0f);
}

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

float Magnitude(Vector3 v) { return std::sqrt(glm::dot(v, v)); }
float SqrMagnitude(Vector3 v) { return glm::dot(v, v); }
float Distance(Vector3 a, Vector3 b) { return Magnitude(a - b); }

Vector3 Normalized(Vector3 v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3{0};
}

Vector2 Normalized(Vector2 v) {
    float m = std::sqrt(glm::dot(v, v));
    return m > 1e-5f ? v / m : Vector2{0};
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sq = SqrMagnitude(v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

// Dividing by the squared length means `onNormal` need not be a unit vector: (3, 4, 0) onto (2, 0,
// 0) is (2, 0, 0) * 6 / 4 = (3, 0, 0).
Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sq = glm::dot(onNormal, onNormal);
    if (sq < kEpsilon) return Vector3{0};
    return onNormal * glm::dot(v, onNormal) / sq;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) { return v - Project(v, normal); }

float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float d = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * kRad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    Vector3 c = glm::cross(from, to);
    return glm::dot(axis, c) < 0.0f ? -angle : angle;
}

Quaternion AngleAxis(float degrees, Vector3 axis) { return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis)); }

Quaternion Euler(Vector3 degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * kDeg2Rad, kRight);
    Quaternion qy = glm::angleAxis(degrees.y * kDeg2Rad, kUp);
    Quaternion qz = glm::angleAxis(degrees.z * kDeg2Rad, kForward);
    return qy * qx * qz;
}

Vector3 ToEuler(Quaternion q) {
    // Matrix of R = Ry * Rx * Rz; m[col][row] in glm.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];  // row 1, col 2
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 the atan2 arguments below shrink towards zero, and y and z turn about the
    // same line, so only their combination can be recovered.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the z turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) == 0.0f) return kIdentity;
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: any right angle will do; pick one that is stable.
        r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
    }
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    float d = glm::dot(a, b);
    if (d > 0.999999f) return kIdentity;
    // For opposite directions both parts of the general formula below vanish, so a half turn about
    // a perpendicular axis is used; `kUp` steps in when `a` lies along x.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(kRight, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(kUp, a);
        return glm::angleAxis(kPi, Normalized(axis));
    }
    // 1 + d and the cross product are the cosine and sine parts of the half-angle quaternion,
    // scaled alike; normalising removes the scale.
    return glm::normalize(glm::quat(1.0f + d, glm::cross(a, b)));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return glm::slerp(a, b, Clamp01(t)); }

// q and -q are the same rotation, hence the absolute dot. Angles under about 0.16 degrees read as
// 0, and `RotateTowards` then lands on `to`.
float Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float SmoothTowards(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance being chased caps the speed: maxSpeed 10 with smoothTime 0.5 allows at
    // most 5 units. An infinite maxSpeed changes nothing.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never pass the target: if we would, land on it and stop.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

Vector3 SmoothTowards(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 result = target + (change + temp) * decay;
    // A positive dot product means the result lies beyond the real target as seen from the start.
    if (glm::dot(originalTarget - current, result - originalTarget) > 0.0f) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : Vector3{0};
    }
    return result;
}

float SmoothTowardsAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                         float maxSpeed) {
    // From 350 to 10 the target becomes 370, which keeps the path short; the result is not wrapped
    // back into [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothTowards(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace hb::math

namespace hb {

std::string FormatFloat(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the string is built up to the returned end. The
    // buffer exceeds the longest shortest-form float.
    return std::string(buf, res.ptr);
}

std::string FormatDouble(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace hb
