#pragma once
// Space and number conventions shared by every facility.
//
// x right, y up, z forward. Rotations follow the right-hand rule of the usual matrices,
// which in these axes means: a positive turn about +y takes +z towards +x, about +x
// takes +y towards +z, about +z takes +x towards +y. Euler angles are degrees applied
// about z first, then x, then y (q = qy * qx * qz). Screen coordinates start at the
// bottom-left corner with y up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace hb {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    [[nodiscard]] bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    [[nodiscard]] Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline const Quaternion kIdentity{1, 0, 0, 0};

[[nodiscard]] inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
[[nodiscard]] inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
[[nodiscard]] inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
[[nodiscard]] inline Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
[[nodiscard]] float InverseLerp(float a, float b, float v);
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
[[nodiscard]] float Repeat(float t, float length);
[[nodiscard]] float PingPong(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
[[nodiscard]] float DeltaAngle(float current, float target);
[[nodiscard]] bool Approximately(float a, float b);
// Nearest integer, halves to even.
[[nodiscard]] int RoundToInt(float v);

[[nodiscard]] float Magnitude(Vector3 v);
[[nodiscard]] float SqrMagnitude(Vector3 v);
[[nodiscard]] float Distance(Vector3 a, Vector3 b);
// The unit vector along v, or zero for a vector too short to have a direction.
[[nodiscard]] Vector3 Normalized(Vector3 v);
[[nodiscard]] Vector2 Normalized(Vector2 v);
[[nodiscard]] Vector3 ClampMagnitude(Vector3 v, float maxLength);
[[nodiscard]] Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
[[nodiscard]] Vector3 Project(Vector3 v, Vector3 onNormal);
// Unsigned angle between two directions, in degrees.
[[nodiscard]] float Angle(Vector3 from, Vector3 to);
[[nodiscard]] float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

[[nodiscard]] Quaternion Euler(Vector3 degrees);
[[nodiscard]] inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Euler angles in degrees, each in [0, 360), such that Euler(ToEuler(q)) == q.
[[nodiscard]] Vector3 ToEuler(Quaternion q);
[[nodiscard]] Quaternion AngleAxis(float degrees, Vector3 axis);
// The rotation whose +z points along `forward` and whose +y leans towards `up`.
[[nodiscard]] Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
[[nodiscard]] Quaternion FromToRotation(Vector3 from, Vector3 to);
[[nodiscard]] Quaternion Slerp(Quaternion a, Quaternion b, float t);
[[nodiscard]] Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
[[nodiscard]] float Angle(Quaternion a, Quaternion b);

// One step of critically damped smoothing towards `target`. `velocity` is kept by the
// caller between steps; `maxSpeed` caps the speed (infinity for none). This is the
// rational approximation of the exponential decay used widely in game code: stable for
// any step length and it never overshoots the target.
[[nodiscard]] float SmoothTowards(float current, float target, float& velocity, float smoothTime, float deltaTime,
                                  float maxSpeed = std::numeric_limits<float>::infinity());
[[nodiscard]] Vector3 SmoothTowards(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                    float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
[[nodiscard]] float SmoothTowardsAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                                       float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace math

// Shortest decimal text that reads back to the same float, independent of locale.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace hb
