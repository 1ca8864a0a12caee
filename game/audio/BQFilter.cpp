/*
 * Computes biquad coefficients for five filter types and runs samples through them. Prepare limits
 * the inputs and derives the shared terms for four of the designs, while the all-pass works from
 * its raw arguments. A Set call must come before Update, as the coefficients start at zero and
 * give silence. Update carries the last two inputs and outputs from call to call, so each signal
 * needs its own filter object.
 */
#include "game/audio/BQFilter.h"

#include <cmath>
#include <limits>

namespace hb {
namespace {

constexpr float k_TwoPi = 6.2831855f;
constexpr float k_MaxCutoff = 11025.0f;  // a quarter of the sample rate

struct Design {
    float c, alpha, d;
};

// Steps 1 and 2 shared by the four clamped designs.
Design Prepare(float freq, float q) noexcept {
    const float lo = std::numeric_limits<float>::denorm_min();
    // Written as comparisons so that NaN passes through exactly as it would unclamped.
    float f = freq;
    if (f < lo) f = lo;
    else if (f > k_MaxCutoff) f = k_MaxCutoff;
    // A NaN q fails the comparison and becomes 0.01.
    const float qq = q > 0.01f ? q : 0.01f;
    const float w = f * k_TwoPi / static_cast<float>(BQFilter::sampleRate);
    const float s = std::sin(w);
    const float c = std::cos(w);
    const float alpha = s / (2.0f * qq);
    return {c, alpha, 1.0f + alpha};
}

float Clean(float v) noexcept { return std::isnan(v) ? 0.0f : v; }

}  // namespace

void BQFilter::SetLowPass(float freq, float q) noexcept {
    const auto [c, alpha, d] = Prepare(freq, q);
    // The feed-forward sum equals 1 + a3 + a4, so a constant signal passes at gain 1.
    a0 = (1.0f - c) * 0.5f / d;
    a1 = (1.0f - c) / d;
    a2 = (1.0f - c) * 0.5f / d;
    a3 = -2.0f * c / d;
    a4 = (1.0f - alpha) / d;
}

void BQFilter::SetHighPass(float freq, float q) noexcept {
    const auto [c, alpha, d] = Prepare(freq, q);
    // These three sum to zero, which removes a constant signal.
    a0 = (1.0f + c) * 0.5f / d;
    a1 = -(1.0f + c) / d;
    a2 = (1.0f + c) * 0.5f / d;
    a3 = -2.0f * c / d;
    a4 = (1.0f - alpha) / d;
}

void BQFilter::SetBandPass(float freq, float q) noexcept {
    const auto [c, alpha, d] = Prepare(freq, q);
    a0 = alpha / d;
    a1 = 0.0f;
    a2 = -alpha / d;
    a3 = -2.0f * c / d;
    a4 = (1.0f - alpha) / d;
}

void BQFilter::SetBandStop(float freq, float q) noexcept {
    const auto [c, alpha, d] = Prepare(freq, q);
    // a1 equals a3, and a0 and a2 match, which puts the notch at the cut-off.
    a0 = 1.0f / d;
    a1 = -2.0f * c / d;
    a2 = 1.0f / d;
    a3 = -2.0f * c / d;
    a4 = (1.0f - alpha) / d;
}

void BQFilter::SetAllPass(float freq, float q) noexcept {
    const float w = freq * k_TwoPi / static_cast<float>(sampleRate);
    const float c = std::cos(w);
    const float alpha = std::sin(w) / (q + q);
    const float d = 1.0f + alpha;
    a0 = (1.0f - alpha) / d;
    a1 = -2.0f * c / d;
    // This is 1 for finite d. With q = 0, d can be infinite and the quotient NaN.
    a2 = d / d;
    a3 = -2.0f * c / d;
    a4 = (1.0f - alpha) / d;
}

float BQFilter::Update(float v) noexcept {
    const float y = ((a0 * v + a1 * x1) + a2 * x2) - a3 * y1 - a4 * y2;
    // The older slots are filled first, or x1 and y1 would be overwritten before being passed on.
    x2 = Clean(x1);
    x1 = Clean(v);
    y2 = Clean(y1);
    y1 = Clean(y);
    return Clean(y);
}

}  // namespace hb
