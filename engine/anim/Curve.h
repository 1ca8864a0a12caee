#pragma once
// A keyframed curve mapping one float to one float: envelopes, frequency controls,
// animation channels and the eases of tweens.
//
// Between two keys the curve is a cubic Hermite segment. With s = (t - t0) / (t1 - t0)
// and d = t1 - t0 the value is
//     v0 + h01(s)·(v1 - v0) + h10(s)·d·out0 + h11(s)·d·in1
// where h01 = 3s² - 2s³, h10 = s³ - 2s² + s, h11 = s³ - s². This is the usual
// h00·v0 + h01·v1 + ... form rewritten around v0, so that a flat segment (equal values,
// zero tangents) returns v0 exactly instead of v0 plus float rounding; the synthesiser's
// constant 440 Hz must read 440, not 440.00003.
//
// Outside the key range the curve holds its first or last value. A curve with one key is
// constant; a curve with no key reads 0.
#include <initializer_list>
#include <vector>

#include "engine/content/Reflect.h"

namespace hb {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key, value per unit of time
    float outTangent = 0;  // slope leaving the key
    bool operator==(const Keyframe&) const = default;
};

class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<Keyframe> keyframes);
    explicit Curve(std::vector<Keyframe> keyframes);

    // One key of value `value` at time 0.
    [[nodiscard]] static Curve Constant(float value);
    // Straight line through the points: each key's tangents are the slopes of its
    // neighbouring segments (both the same at the ends).
    [[nodiscard]] static Curve Linear(std::initializer_list<std::pair<float, float>> points);
    [[nodiscard]] static Curve Linear(const std::vector<std::pair<float, float>>& points);

    [[nodiscard]] float Evaluate(float t) const noexcept;
    float operator()(float t) const noexcept { return Evaluate(t); }

    // Inserts a key in time order; a key at an existing time replaces it.
    void AddKey(Keyframe key);
    void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0, 0}); }
    [[nodiscard]] const std::vector<Keyframe>& Keys() const noexcept { return m_Keys; }
    [[nodiscard]] int Length() const noexcept { return static_cast<int>(m_Keys.size()); }
    [[nodiscard]] bool Empty() const noexcept { return m_Keys.empty(); }
    // Time of the last key (0 when empty); legacy clips use it as their natural length.
    [[nodiscard]] float EndTime() const noexcept { return m_Keys.empty() ? 0.0f : m_Keys.back().time; }

    bool operator==(const Curve&) const = default;

private:
    void SortKeys();
    std::vector<Keyframe> m_Keys;
};

// Authored forms (see docs/CONTENT.md):
//   3.5                                   constant
//   [[t, v], [t, v, in, out], {"time": t, "value": v, "inTangent": a, "outTangent": b}]
//   {"linear": [[t, v], [t, v], ...]}     straight segments, tangents derived
// Written back as a list of [t, v, in, out].
template <>
struct FieldCodec<Curve> {
    static void Read(Curve& out, const Json& v, ReadContext& ctx);
    static void Write(const Curve& v, Json& out);
    static void Copy(const Curve& from, Curve& to, CopyContext&) { to = from; }
    static constexpr const char* kKind = "curve";
};

}  // namespace hb
