/*
 * Evaluates a curve as cubic Hermite segments between keys, and converts curves from and to JSON.
 * Both key constructors sort by time and AddKey inserts in place, because Evaluate finds its
 * segment by binary search and needs that order. Linear and Constant only choose tangents and
 * keys, so every curve takes the same evaluation path.
 */
#include "engine/anim/Curve.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace hb {

Curve::Curve(std::initializer_list<Keyframe> keyframes) : m_Keys(keyframes) { SortKeys(); }

Curve::Curve(std::vector<Keyframe> keyframes) : m_Keys(std::move(keyframes)) { SortKeys(); }

Curve Curve::Constant(float value) { return Curve{Keyframe{0, value, 0, 0}}; }

Curve Curve::Linear(std::initializer_list<std::pair<float, float>> points) {
    return Linear(std::vector<std::pair<float, float>>(points));
}

// Gives each segment equal tangents at both ends, which makes the cubic a straight line. Points
// (0, 0) and (2, 4) get slope 2; at t = 1 Evaluate adds 0 + 0.5·4 + 0.125·2·2 - 0.125·2·2 = 2, the
// midpoint.
Curve Curve::Linear(const std::vector<std::pair<float, float>>& points) {
    std::vector<std::pair<float, float>> sorted(points);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Keyframe> keys;
    keys.reserve(sorted.size());
    // Two points at the same time make a step; slope 0 avoids dividing by zero.
    auto slope = [&](size_t a, size_t b) {
        float dt = sorted[b].first - sorted[a].first;
        return dt > 0 ? (sorted[b].second - sorted[a].second) / dt : 0.0f;
    };
    for (size_t i = 0; i < sorted.size(); ++i) {
        Keyframe k{sorted[i].first, sorted[i].second, 0, 0};
        if (i > 0) k.inTangent = slope(i - 1, i);
        if (i + 1 < sorted.size()) k.outTangent = slope(i, i + 1);
        // The outer tangents lie outside the curve and Evaluate ignores them, until AddKey puts a
        // key beyond the end and they shape the new segment. A single point keeps 0 for both.
        if (i == 0) k.inTangent = k.outTangent;
        if (i + 1 == sorted.size()) k.outTangent = k.inTangent;
        keys.push_back(k);
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float t) const noexcept {
    const size_t n = m_Keys.size();
    if (n == 0) return 0;
    // Times outside the keys hold the end values, with no extrapolation or looping.
    if (n == 1 || t <= m_Keys.front().time) return m_Keys.front().value;
    if (t >= m_Keys.back().time) return m_Keys.back().value;
    // NaN lies in no segment: the search below would step past the last key.
    if (std::isnan(t)) return t;
    // First key strictly after t; the segment is [hi - 1, hi].
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    // Here t lies strictly between the first and last key times, so `it` is neither begin nor end
    // and both keys exist. For inner keys sharing a time, the last of them starts the segment, so
    // the value jumps there.
    const Keyframe& k0 = *(it - 1);
    const Keyframe& k1 = *it;
    const float d = k1.time - k0.time;
    if (!(d > 0)) return k1.value;
    const float s = (t - k0.time) / d;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for s from 0 to 1; the start value's weight, 1 - h01, is folded into the
    // difference below. Tangents are value per unit of time, hence the factor d.
    const float h01 = 3 * s2 - 2 * s3;
    const float h10 = s3 - 2 * s2 + s;
    const float h11 = s3 - s2;
    return k0.value + h01 * (k1.value - k0.value) + h10 * d * k0.outTangent + h11 * d * k1.inTangent;
}

// Replaces a key at exactly the same time, whereas the constructors keep duplicates. If several
// share that time, only the first is replaced.
void Curve::AddKey(Keyframe key) {
    auto it = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.time,
                               [](const Keyframe& k, float x) { return k.time < x; });
    if (it != m_Keys.end() && it->time == key.time) *it = key;
    else m_Keys.insert(it, key);
}

// Stable, so keys with equal times keep their given order, which decides the two sides of a step.
void Curve::SortKeys() {
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

namespace {

// On failure `out` keeps its value and the error goes to the context.
bool ReadNumber(const Json& v, float& out, ReadContext& ctx) {
    if (!v.is_number()) {
        ctx.Error("expected a number");
        return false;
    }
    out = v.get<float>();
    return true;
}

bool ReadKey(const Json& v, Keyframe& key, ReadContext& ctx) {
    if (v.is_array()) {
        if (v.size() != 2 && v.size() != 4) {
            ctx.Error("a key is [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        // Two-element keys keep zero tangents, so they ease in and out: between [0, 0] and [1, 10]
        // the value at 0.25 is 1.5625, not 2.5.
        float f[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < v.size(); ++i)
            if (!ReadNumber(v[i], f[i], ctx)) return false;
        key = Keyframe{f[0], f[1], f[2], f[3]};
        return true;
    }
    // No field is required; an absent one keeps what `key` already holds. The loop goes on after
    // an error so that each bad field is reported.
    if (v.is_object()) {
        bool ok = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            float* target = nullptr;
            if (it.key() == "time") target = &key.time;
            else if (it.key() == "value") target = &key.value;
            else if (it.key() == "inTangent") target = &key.inTangent;
            else if (it.key() == "outTangent") target = &key.outTangent;
            if (!target) {
                ctx.Error("unknown key field '" + it.key() + "'");
                ok = false;
                continue;
            }
            // ReadNumber stands before `ok`, or short-circuiting would skip the remaining fields
            // after the first error.
            ok = ReadNumber(*it, *target, ctx) && ok;
        }
        return ok;
    }
    ctx.Error("expected a key: [time, value, ...] or an object");
    return false;
}

}  // namespace

// Bad points or keys are reported and left out, and the curve is built from the rest; a wrong
// overall shape leaves `out` unchanged. An empty list gives a curve that evaluates to 0.
void FieldCodec<Curve>::Read(Curve& out, const Json& v, ReadContext& ctx) {
    if (v.is_number()) {
        out = Curve::Constant(v.get<float>());
        return;
    }
    if (v.is_object() && v.size() == 1 && v.contains("linear")) {
        const Json& points = v["linear"];
        if (!points.is_array()) return ctx.Error("'linear' expects a list of [time, value]");
        std::vector<std::pair<float, float>> pts;
        for (size_t i = 0; i < points.size(); ++i) {
            // Appended piecewise: GCC 12 at -O3 warns falsely about "literal" + std::string.
            std::string field = "linear[";
            field += std::to_string(i);
            field += ']';
            // Must be matched by PopField on every path, so errors inside the loop never return
            // early.
            ctx.PushField(field);
            float t = 0, value = 0;
            if (!points[i].is_array() || points[i].size() != 2) ctx.Error("expected [time, value]");
            else if (ReadNumber(points[i][0], t, ctx) && ReadNumber(points[i][1], value, ctx)) pts.emplace_back(t, value);
            ctx.PopField();
        }
        out = Curve::Linear(pts);
        return;
    }
    if (!v.is_array()) return ctx.Error("expected a number, a list of keys or {\"linear\": [...]}");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        std::string field = "[";
        field += std::to_string(i);
        field += ']';
        ctx.PushField(field);
        Keyframe key;
        if (ReadKey(v[i], key, ctx)) keys.push_back(key);
        ctx.PopField();
    }
    out = Curve(std::move(keys));
}

// Always writes four-number keys, so the short forms are not restored: a constant 5 becomes [[0,
// 5, 0, 0]], which reads back as the same curve.
void FieldCodec<Curve>::Write(const Curve& v, Json& out) {
    out = Json::array();
    for (const Keyframe& k : v.Keys()) out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
}

}  // namespace hb
