/*
 * Produces a layer's samples one by one: oscillator, volume envelope, then the optional filter.
 * Reset and SeedNoise must come before StartStereo, which may already draw samples for the delayed
 * ear; after that, AddStereo is called once per frame. Each sample moves the phase and the clock
 * on, so an extra or dropped call shifts the rest of the render.
 */
#include "game/audio/SynthLayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/Fnv1a.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(SynthLayer) {
    RegisterEnum<OscType>({{"Sin", OscType::Sin},
                           {"Tan", OscType::Tan},
                           {"Square", OscType::Square},
                           {"Saw", OscType::Saw},
                           {"Triangle", OscType::Triangle},
                           {"PWM", OscType::PWM},
                           {"Random", OscType::Random}});
    RegisterEnum<FilterType>({{"PassThru", FilterType::PassThru},
                              {"Highpass", FilterType::Highpass},
                              {"Lowpass", FilterType::Lowpass},
                              {"Bandpass", FilterType::Bandpass},
                              {"Bandstop", FilterType::Bandstop},
                              {"Allpass", FilterType::Allpass}});
    type.Field("oscType", &SynthLayer::oscType);
    type.Field("oscillatorFrequency", &SynthLayer::oscillatorFrequency);
    type.Field("volumeEnvelope", &SynthLayer::volumeEnvelope);
    type.Field("filterType", &SynthLayer::filterType);
    type.Field("cutoffEnvelope", &SynthLayer::cutoffEnvelope);
    type.Field("resonanceEnvelope", &SynthLayer::resonanceEnvelope);
    type.Field("pan", &SynthLayer::pan);
    type.Field("stereoDelay", &SynthLayer::stereoDelay);
}

namespace {
constexpr float k_Pi = 3.1415927f;
constexpr float k_QuarterPi = 0.7853982f;
constexpr float k_TimeStep = 2.2675737e-05f;  // 1/44100 as a float
}  // namespace

void SynthLayer::Reset() noexcept {
    phase = 0;
    time = 0;
    // Makes the first filtered sample of a render design its coefficients again, even when cut-off
    // and resonance match the last ones used.
    m_Designed = false;
}

uint32_t SynthLayer::NoiseSeed(const std::string& fxName, size_t index) noexcept {
    // The name, a separator and the index, so that no name's noise runs into another's.
    Fnv1a32 h;
    h.Text(fxName);
    h.Byte(0);
    // The index goes in as eight bytes, lowest first, so the seed depends on neither the width of
    // size_t nor the byte order.
    for (int shift = 0; shift < 64; shift += 8) h.Byte(static_cast<uint8_t>(static_cast<uint64_t>(index) >> shift));
    return h.Result();
}

void SynthLayer::SetFilter(float fc, float q) noexcept {
    // Comparing bits lets an unchanged NaN match itself, where a float comparison would redesign
    // the filter on each sample.
    const uint32_t fcBits = std::bit_cast<uint32_t>(fc), qBits = std::bit_cast<uint32_t>(q);
    if (m_Designed && m_DesignedType == filterType && m_DesignedCutoff == fcBits && m_DesignedResonance == qBits) return;
    switch (filterType) {
        case FilterType::Highpass: bqFilter.SetHighPass(fc, q); break;
        case FilterType::Lowpass: bqFilter.SetLowPass(fc, q); break;
        case FilterType::Bandpass: bqFilter.SetBandPass(fc, q); break;
        case FilterType::Bandstop: bqFilter.SetBandStop(fc, q); break;
        case FilterType::Allpass: bqFilter.SetAllPass(fc, q); break;
        default: return;
    }
    m_Designed = true;
    m_DesignedType = filterType;
    m_DesignedCutoff = fcBits;
    m_DesignedResonance = qBits;
}

float SynthLayer::Sample(float duration) {
    const float o = SampleOsc();
    // The oscillator has read the phase before it moves, but the envelopes read the clock after: a
    // render's first sample without pre-roll uses phase 0 and time 1/44100.
    time = time + k_TimeStep;
    const float u = time / duration;
    const float g = volumeEnvelope.Evaluate(u);
    const float f = oscillatorFrequency.Evaluate(phase);
    const float x = o * g;
    phase = phase + f * TWOPI / static_cast<float>(SAMPLERATE);
    // One subtraction is enough for frequencies from 0 to 44100 Hz, whose step is at most TWOPI;
    // 440 Hz moves the phase by about 0.063.
    if (phase > TWOPI) phase = phase - TWOPI;
    switch (filterType) {
        case FilterType::Highpass:
        case FilterType::Lowpass:
        case FilterType::Bandpass:
        case FilterType::Bandstop:
        case FilterType::Allpass: SetFilter(cutoffEnvelope.Evaluate(u), resonanceEnvelope.Evaluate(u)); break;
        default: return x;  // PassThru and anything unknown
    }
    return bqFilter.Update(x);
}

void SynthLayer::StartStereo(float duration) {
    // A NaN or infinite delay counts as none; the longest, 0.03 s, makes 1323 frames.
    const float seconds = std::isfinite(stereoDelay) ? std::clamp(stereoDelay, 0.0f, k_MaxStereoDelay) : 0.0f;
    const auto late = static_cast<size_t>(std::lround(seconds * static_cast<float>(SAMPLERATE)));
    m_Centred = pan == 0 && late == 0;
    m_Late.clear();
    m_LateAt = 0;
    if (m_Centred) return;
    m_Ears = EqualPowerPan(pan);
    m_LateIsRight = !(pan > 0);
    // The pre-roll runs from `late` frames before time 0, so the early ear's frame 0 is
    // where the layer's clock reads 0, as in every other layer.
    time = -static_cast<float>(late) * k_TimeStep;
    m_Late.resize(late);
    // Fills the ring oldest sample first and brings the clock back to about 0. The phase is not
    // reset afterwards, so the early ear carries on where the pre-roll ended.
    for (float& v : m_Late) v = Sample(duration);
}

void SynthLayer::AddStereo(float duration, float& left, float& right) {
    const float x = Sample(duration);
    if (m_Centred) {
        left = left + x;
        right = right + x;
        return;
    }
    float heardLate = x;
    if (!m_Late.empty()) {
        // The slot about to be overwritten holds the sample from one ring length ago. With a ring
        // of 3, frame 0 hears the first pre-roll sample and frame 3 hears what frame 0 stored.
        heardLate = m_Late[m_LateAt];
        m_Late[m_LateAt] = x;
        m_LateAt = m_LateAt + 1 == m_Late.size() ? 0 : m_LateAt + 1;
    }
    const float l = m_LateIsRight ? x : heardLate;
    const float r = m_LateIsRight ? heardLate : x;
    left = left + l * m_Ears.left;
    right = right + r * m_Ears.right;
}

float SynthLayer::SampleOsc() {
    const float p = phase;
    float v;
    switch (oscType) {
        case OscType::Sin: v = std::sin(p); break;
        case OscType::Tan: {
            // Halving the phase fits one period of the tangent into a cycle; the clamp bounds the
            // pole at π.
            v = std::tan(p * 0.5f);
            if (v < -1.0f) v = -1.0f;
            else if (v > 1.0f) v = 1.0f;
            break;
        }
        case OscType::Square: v = p < k_Pi ? 1.0f : -1.0f; break;
        // Falls from 1 at phase 0 through 0 at π to -1 at 2π.
        case OscType::Saw: v = p * -0.31830987f + 1.0f; break;
        case OscType::Triangle: {
            // t runs from 0 to 4 over a cycle, so the value climbs from -1 to 1 at π and is back
            // at -1 at 2π.
            const float t = p * 0.63661975f;
            v = p < k_Pi ? t - 1.0f : 3.0f - t;
            break;
        }
        // High for the first eighth of the cycle only, so the wave averages -0.75.
        case OscType::PWM: v = p < k_QuarterPi ? 1.0f : -1.0f; break;
        // The state must not be 0, which these shifts would keep at 0; SeedNoise replaces a zero
        // seed.
        case OscType::Random: {
            // xorshift32, mapped to [0, 1] with both ends reachable.
            m_Noise ^= m_Noise << 13;
            m_Noise ^= m_Noise >> 17;
            m_Noise ^= m_Noise << 5;
            const float r = static_cast<float>(m_Noise >> 8) / 16777215.0f;
            // Returning here bypasses BandLimit, so noise leaves xv and yv untouched.
            return 2.0f * r - 1.0f;
        }
        default: return 0.0f;
    }
    return BandLimit(v);
}

// A first-order recursive filter: a steady input settles at a gain of about 1, while one that
// flips sign on every sample cancels in xv[0] + xv[1].
float SynthLayer::BandLimit(float smp) noexcept {
    xv[0] = xv[1];
    xv[1] = smp / 1.0000713f;
    yv[0] = yv[1];
    yv[1] = (xv[0] + xv[1]) + (-0.99985754f * yv[0]);
    return yv[1];
}

}  // namespace hb
