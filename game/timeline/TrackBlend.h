#pragma once
// The two rules the clip tracks share. A weighted blend adds up w·value over the inputs
// and fills the rest of the weight, 1 − W, with the bound object's recorded default; an
// input counts as fully weighted when its weight is 1 up to float rounding.
#include "engine/base/Math.h"

namespace hb {

// |1 − w| < max(0.000001·max(|w|, 1), 8·ε), ε the smallest positive float.
[[nodiscard]] bool IsFullWeight(float weight) noexcept;
// |w| < max(0.000001·|w|, 8·ε).
[[nodiscard]] bool IsZeroWeight(float weight) noexcept;

template <typename T>
class WeightedBlend {
public:
    void Add(float weight, const T& value) {
        m_Sum = m_Sum + value * weight;
        m_Weight += weight;
    }
    [[nodiscard]] T With(const T& fallback) const { return m_Sum + fallback * (1 - m_Weight); }
    [[nodiscard]] float Weight() const noexcept { return m_Weight; }

private:
    T m_Sum{};
    float m_Weight = 0;
};

// Colours blend channel by channel, alpha too.
template <>
class WeightedBlend<Color> {
public:
    void Add(float weight, const Color& value) { m_Channels.Add(weight, Vector4{value.r, value.g, value.b, value.a}); }
    [[nodiscard]] Color With(const Color& fallback) const {
        const Vector4 c = m_Channels.With(Vector4{fallback.r, fallback.g, fallback.b, fallback.a});
        return {c.x, c.y, c.z, c.w};
    }
    [[nodiscard]] float Weight() const noexcept { return m_Channels.Weight(); }

private:
    WeightedBlend<Vector4> m_Channels;
};

}  // namespace hb
