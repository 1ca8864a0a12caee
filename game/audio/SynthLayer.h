#pragma once
// One voice of a synthesised effect: an oscillator, a band limiter just under the Nyquist
// frequency, a volume envelope and an optional biquad filter whose cut-off and resonance
// follow envelopes of their own. 32-bit float throughout, in the order written.
//
// A layer may sit off centre in the stereo field: `pan` shares it between the ears by the
// equal-power law of placed sounds, and `stereoDelay` makes the ear it leans away from
// (the right one when centred) hear it that much later, which widens it without changing
// its level. The late ear starts from a pre-roll rendered before time 0, so a layer that
// repeats with its loop is already sounding there in the first frame. A centred layer
// without delay renders exactly as a mono one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/audio/SpatialGain.h"
#include "game/audio/BQFilter.h"

namespace hb {

enum class OscType : int32_t { Sin = 0, Tan = 1, Square = 2, Saw = 3, Triangle = 4, PWM = 5, Random = 6 };

enum class FilterType : int32_t { PassThru = 0, Highpass = 1, Lowpass = 2, Bandpass = 3, Bandstop = 4, Allpass = 5 };

class SynthLayer {
public:
    static constexpr float TWOPI = 6.2831855f;
    static constexpr int SAMPLERATE = 44100;

    OscType oscType = OscType::Sin;
    // Hz, read at the oscillator's phase in radians (0 to 2π), not at normalised time.
    Curve oscillatorFrequency{Keyframe{0, 440, 0, 0}, Keyframe{1, 440, 0, 0}};
    Curve volumeEnvelope = Curve::Constant(1);  // gain over normalised time
    FilterType filterType = FilterType::PassThru;
    Curve cutoffEnvelope = Curve::Constant(1);     // Hz over normalised time
    Curve resonanceEnvelope = Curve::Constant(1);  // Q over normalised time
    float pan = 0;                                 // -1 left .. 1 right
    float stereoDelay = 0;                         // seconds, at most k_MaxStereoDelay
    static constexpr float k_MaxStereoDelay = 0.03f;

    // Run-time state. Only phase and time restart with each render; the band limiter and
    // the filter carry their state over from the previous one.
    float phase = 0;  // radians
    float time = 0;   // seconds
    BQFilter bqFilter;
    std::array<float, 2> xv{0, 0};
    std::array<float, 2> yv{0, 0};

    void Reset() noexcept;
    // Starts the Random shape's generator from `seed` (0 stands for the default seed).
    void SeedNoise(uint32_t seed) noexcept { m_Noise = seed != 0 ? seed : k_DefaultNoiseSeed; }
    // The seed of layer `index` of the effect `fxName`: each layer of each effect plays
    // noise of its own, the same in every render.
    [[nodiscard]] static uint32_t NoiseSeed(const std::string& fxName, size_t index) noexcept;
    // The next output sample of an effect lasting `duration` seconds.
    float Sample(float duration);
    // Readies the stereo placement for a render of `duration` seconds (after Reset and
    // SeedNoise): the late ear's pre-roll is rendered here.
    void StartStereo(float duration);
    // The next sample added into each ear, placed as `pan` and `stereoDelay` say.
    void AddStereo(float duration, float& left, float& right);

private:
    static constexpr uint32_t k_DefaultNoiseSeed = 0x9E3779B9u;

    float SampleOsc();
    float BandLimit(float smp) noexcept;
    void SetFilter(float fc, float q) noexcept;

    // The Random shape's own generator, so that rendering neither depends on nor moves
    // the game's shared random stream.
    uint32_t m_Noise = k_DefaultNoiseSeed;
    // The filter's last design: the coefficients are a pure function of these, so an
    // unchanged cut-off and resonance (constant envelopes) skip the design.
    FilterType m_DesignedType = FilterType::PassThru;
    uint32_t m_DesignedCutoff = 0, m_DesignedResonance = 0;  // bit patterns
    bool m_Designed = false;
    // Stereo placement of the render under way.
    bool m_Centred = true;
    StereoGain m_Ears;
    std::vector<float> m_Late;  // the late ear's ring of samples
    size_t m_LateAt = 0;
    bool m_LateIsRight = true;
};

}  // namespace hb
