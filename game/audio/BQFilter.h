#pragma once
// A biquad filter in direct form I, with the audio-equaliser cookbook's low-pass,
// high-pass, band-pass (peak gain 1), band-stop and all-pass designs at 44,100 Hz. All
// arithmetic is 32-bit float, in the order written, so renders match bit for bit.
//
// The coefficients are kept already divided by the leading denominator coefficient:
// a0..a2 feed forward, a3 and a4 feed back.
namespace hb {

class BQFilter {
public:
    static constexpr int sampleRate = 44100;

    float a0 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    float x1 = 0, x2 = 0;  // last two inputs
    float y1 = 0, y2 = 0;  // last two outputs

    // Cut-off clamped to [smallest positive float, 11025 Hz], Q to at least 0.01. The
    // state is left as it is, so a moving cut-off glides instead of clicking.
    void SetLowPass(float freq, float q) noexcept;
    void SetHighPass(float freq, float q) noexcept;
    void SetBandPass(float freq, float q) noexcept;
    void SetBandStop(float freq, float q) noexcept;
    // Unclamped: a resonance of 0 divides by zero and the filter then yields NaN, which
    // Update turns into silence.
    void SetAllPass(float freq, float q) noexcept;

    // Filters one sample. A NaN result, or NaN in the stored state, is replaced by 0 so a
    // broken layer goes quiet instead of poisoning everything after it.
    float Update(float v) noexcept;
};

}  // namespace hb
