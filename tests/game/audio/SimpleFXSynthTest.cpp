/*
 * Checks the synth sample by sample against small reference loops that repeat its float arithmetic
 * in the same order, so many comparisons are exact. A layer runs from oscillator to band limiter,
 * volume envelope and then filter, and the layers are summed into both channels. Tests either
 * render through a component, whose clip is cached under fxName, or call the static Render, which
 * computes afresh. In play mode the cache returns the first clip made under a name, so tests that
 * need their own render use a name of their own.
 */
#include "game/audio/SimpleFXSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Random.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class SimpleFXSynthTest : public EngineFixture {
protected:
    // A synth on a new object with an audio source; enabling it renders (or reuses).
    SimpleFXSynth& Synth(const std::string& fxName, float duration, std::vector<SynthLayer> layers) {
        auto& object = Create(fxName + " object");
        // Kept inactive while it is built: enabling renders at once from the fields, so name,
        // duration and layers have to be in place before SetActive(true).
        object.SetActive(false);
        object.AddComponent<AudioSource>();
        auto& synth = object.AddComponent<SimpleFXSynth>();
        synth.fxName = fxName;
        synth.duration = duration;
        synth.playOnStart = false;
        synth.layers = std::move(layers);
        object.SetActive(true);
        return synth;
    }
    static SynthLayer Layer(OscType shape, float hz) {
        SynthLayer layer;
        layer.oscType = shape;
        layer.oscillatorFrequency = Curve::Constant(hz);
        return layer;
    }
    static std::vector<float> Values(const AudioClip& clip) {
        // Samples() counts frames, so the buffer needs that times the channels. The values come
        // interleaved, with frame i of a stereo clip at 2 * i and 2 * i + 1.
        std::vector<float> v(static_cast<size_t>(clip.Samples()) * clip.Channels());
        clip.GetData(v, 0);
        return v;
    }
};

TEST_F(SimpleFXSynthTest, DefaultLayerRendersABandLimitedSineInBothChannels) {
    auto& synth = Synth("test-default-sine", 1, {SynthLayer{}});
    AudioClip* clip = synth.Clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 44100);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_EQ(clip->name, "test-default-sine object");  // the scene object's name
    EXPECT_FALSE(clip->IsStreamed());
    const std::vector<float> v = Values(*clip);

    // The same sums, written out here: phase steps of 440·2π/44100, a sine, then the
    // first-order band limiter y = x[n-1] + x[n] - 0.99985754·y[n-1], x = s / 1.0000713.
    float phase = 0, xPrev = 0, y = 0;
    for (int i = 0; i < 64; ++i) {
        const float x = std::sin(phase) / 1.0000713f;
        // The grouping matters: float addition rounds at each step, and the check below is exact.
        y = (xPrev + x) + (-0.99985754f * y);
        xPrev = x;
        SCOPED_TRACE(i);
        ASSERT_EQ(v[2 * i], y);
        ASSERT_EQ(v[2 * i + 1], y);
        phase = phase + 440.0f * 6.2831855f / 44100.0f;
    }
    EXPECT_EQ(v[0], 0.0f);
    // Frame 25 is at phase 1.567, just short of the peak at pi / 2, and shows that the limiter
    // barely alters the sine.
    EXPECT_NEAR(v[2 * 25], std::sin(25 * 440.0f * 6.2831855f / 44100.0f), 2e-3f);
}

// One layer's output written out from the documented steps, without its filter: the
// oscillator at the current phase, band limited, then time, the volume envelope at the
// normalised time, the frequency curve at the phase, and a single wrap.
struct ReferenceVoice {
    // State carried from one Next call to the next, all zero as for a layer that has never
    // rendered.
    float phase = 0, time = 0, xPrev = 0, xNow = 0, y = 0;

    // Phase p normally runs from 0 to 2 pi. Saw falls from 1 to -1, Triangle rises from -1 to 1 at
    // pi and falls back, PWM is high for the first eighth, and Tan uses half the phase and is flat
    // at 1 from pi / 2 to pi. Random has no formula here and ends in the default.
    static float Shape(OscType shape, float p) {
        switch (shape) {
            case OscType::Sin: return std::sin(p);
            case OscType::Tan: return std::clamp(std::tan(p * 0.5f), -1.0f, 1.0f);
            case OscType::Square: return p < 3.1415927f ? 1.0f : -1.0f;
            case OscType::Saw: return p * -0.31830987f + 1.0f;
            case OscType::Triangle: return p < 3.1415927f ? p * 0.63661975f - 1.0f : 3.0f - p * 0.63661975f;
            case OscType::PWM: return p < 0.7853982f ? 1.0f : -1.0f;
            default: return 0.0f;
        }
    }
    float Next(const SynthLayer& layer, float duration) {
        xPrev = xNow;
        xNow = Shape(layer.oscType, phase) / 1.0000713f;
        // Scaling by 1.0000713 and feeding back 0.99985754 give a steady input a gain of 2 /
        // (1.0000713 * 1.99985754), which is very nearly 1.
        y = (xPrev + xNow) + (-0.99985754f * y);
        // Time is summed in steps of 1 / 44100 and not computed from an index, so that rounding
        // builds up exactly as in the synth.
        time = time + 2.2675737e-05f;
        const float gain = layer.volumeEnvelope.Evaluate(time / duration);
        phase = phase + layer.oscillatorFrequency.Evaluate(phase) * 6.2831855f / 44100.0f;
        // A single subtraction, not a loop. At 60000 Hz a step is about 8.55, so the phase still
        // gains about 2.27 per frame and climbs past 2 pi.
        if (phase > 6.2831855f) phase = phase - 6.2831855f;
        return y * gain;
    }
};

TEST_F(SimpleFXSynthTest, UnfilteredLayersFollowTheDocumentedStepsSampleForSample) {
    struct Case {
        const char* name;
        SynthLayer layer;
        float duration;
    };
    auto with = [](OscType shape, Curve frequency, Curve volume) {
        SynthLayer layer;
        layer.oscType = shape;
        layer.oscillatorFrequency = std::move(frequency);
        layer.volumeEnvelope = std::move(volume);
        return layer;
    };
    const Case cases[] = {
        // The first sample already sees time 1/44100, so a rising gain is not 0 there.
        {"square under a rising gain", with(OscType::Square, Curve::Constant(440), Curve::Linear({{0, 0}, {1, 1}})), 0.25f},
        // The frequency curve is read at the phase in radians, not at the normalised time.
        {"saw with a frequency over the phase", with(OscType::Saw, Curve::Linear({{0, 200}, {6.2831855f, 3000}}),
                                                     Curve::Constant(1)), 0.1f},
        // Above the sample rate one subtraction leaves the phase beyond 2π.
        {"saw above the sample rate", with(OscType::Saw, Curve::Constant(60000), Curve::Constant(1)), 0.01f},
        {"tan", with(OscType::Tan, Curve::Constant(300), Curve::Linear({{0, 1}, {1, 0.25f}})), 0.05f},
        {"triangle", with(OscType::Triangle, Curve::Constant(1000), Curve::Constant(0.8f)), 0.05f},
        {"pwm", with(OscType::PWM, Curve::Constant(700), Curve::Constant(1)), 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has an effect name of its own; under a shared name the cached first clip would
        // come back for the others.
        const std::vector<float> v = Values(*Synth(std::string("test-steps-") + c.name, c.duration, {c.layer}).Clip());
        ReferenceVoice ref;
        ASSERT_EQ(v.size(), 2u * SimpleFXSynth::FrameCount(c.duration));
        for (size_t i = 0; i < v.size() / 2; ++i) {
            const float expected = ref.Next(c.layer, c.duration);
            if (v[2 * i] != expected || v[2 * i + 1] != expected) {
                ADD_FAILURE() << "frame " << i << ": " << v[2 * i] << ", " << v[2 * i + 1] << " instead of " << expected;
                break;
            }
        }
    }
}

TEST_F(SimpleFXSynthTest, FiltersTakeTheirCoefficientsFromTheEnvelopesAtEverySample) {
    struct Case {
        FilterType type;
        void (BQFilter::*set)(float, float) noexcept;
        OscType shape;
    };
    const Case cases[] = {{FilterType::Highpass, &BQFilter::SetHighPass, OscType::Saw},
                          {FilterType::Lowpass, &BQFilter::SetLowPass, OscType::Random},
                          {FilterType::Bandpass, &BQFilter::SetBandPass, OscType::Square},
                          {FilterType::Bandstop, &BQFilter::SetBandStop, OscType::Sin},
                          {FilterType::Allpass, &BQFilter::SetAllPass, OscType::Triangle}};
    const float duration = 0.05f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SynthLayer plain = Layer(c.shape, 300);
        plain.volumeEnvelope = Curve::Linear({{0, 1}, {1, 0.2f}});
        // The sweep passes 11025 at about 0.73 of the duration, so its end also covers the clamp
        // in the designs that have one, and the lack of it in all-pass.
        plain.cutoffEnvelope = Curve::Linear({{0, 200}, {1, 15000}});
        plain.resonanceEnvelope = Curve::Linear({{0, 0.5f}, {1, 3}});
        SynthLayer filtered = plain;
        filtered.filterType = c.type;
        const std::string name = "test-filter-" + std::to_string(static_cast<int>(c.type));
        // The dry signal under the same effect name, so that noise layers draw the same noise.
        std::vector<SynthLayer> dryLayers{plain};
        const std::vector<float> dry = SimpleFXSynth::Render(name, duration, dryLayers);
        const std::vector<float> wet = Values(*Synth(name, duration, {filtered}).Clip());
        ASSERT_EQ(dry.size(), wet.size());
        BQFilter ref;
        float time = 0;
        for (size_t i = 0; i < dry.size() / 2; ++i) {
            // Time moves before the envelopes are read: frame 0 has u = 1 / 2205, so the cutoff is
            // already about 206.7 and not 200.
            time = time + 2.2675737e-05f;
            const float u = time / duration;
            (ref.*c.set)(plain.cutoffEnvelope.Evaluate(u), plain.resonanceEnvelope.Evaluate(u));
            // The dry render already contains the volume envelope, so the filter comes after the
            // gain. Only the first channel is compared.
            const float expected = ref.Update(dry[2 * i]);
            if (wet[2 * i] != expected) {
                ADD_FAILURE() << "frame " << i << ": " << wet[2 * i] << " instead of " << expected;
                break;
            }
        }
    }
}

TEST_F(SimpleFXSynthTest, ALaterRenderRestartsPhaseAndTimeButCarriesTheLimiterAndFilterOver) {
    SynthLayer layer;
    layer.volumeEnvelope = Curve::Linear({{0, 1}, {1, 0}});
    layer.filterType = FilterType::Lowpass;
    layer.cutoffEnvelope = Curve::Constant(2000);
    layer.resonanceEnvelope = Curve::Constant(0.7f);
    auto& synth = Synth("test-second-render", 0.1f, {layer});
    // The worker has to be done before layers is read, as the render leaves its state there. The
    // copy below is needed because RenderAudio goes on to change the same layer.
    synth.FinishRender();  // the first render ran on a worker
    const SynthLayer after = synth.layers[0];  // the state the first render left
    const std::vector<float> second = synth.RenderAudio();
    ASSERT_EQ(second.size(), 8820u);
    EXPECT_EQ(synth.layers[0].phase, after.phase);  // the same phase path as the first render

    // Its first frame: sin(0) with the limiter's last values, gain at time 1/44100, and
    // the filter's last inputs and outputs.
    const float limited = (after.xv[1] + std::sin(0.0f) / 1.0000713f) + (-0.99985754f * after.yv[1]);
    // The copy brings the filter's history along. Setting the design replaces the coefficients and
    // leaves that history alone.
    BQFilter filter = after.bqFilter;
    filter.SetLowPass(2000, 0.7f);
    const float expected = filter.Update(limited * layer.volumeEnvelope.Evaluate(2.2675737e-05f / 0.1f));
    // From cleared state the first sample would be 0, as sin(0) is 0, so a value other than 0
    // shows that earlier state was carried over.
    EXPECT_NE(expected, 0.0f);
    EXPECT_EQ(second[0], expected);
    EXPECT_EQ(second[1], expected);
}

TEST_F(SimpleFXSynthTest, FrameCountIsTheFloorOfDurationTimesTheRate) {
    struct Case {
        float seconds;
        int frames;
    };
    for (const Case c : {Case{0.5f, 22050}, Case{5, 220500}, Case{0.1f, 4410}, Case{0, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(SimpleFXSynth::FrameCount(c.seconds), c.frames);
    }
    auto& half = Synth("test-half-second", 0.5f, {SynthLayer{}});
    EXPECT_EQ(half.Clip()->Samples(), 22050);
    EXPECT_EQ(Values(*half.Clip()).size(), 44100u);
}

TEST_F(SimpleFXSynthTest, SawTriangleAndPwmHaveTheirShapesOverOneCycle) {
    // At 1 Hz one second is one cycle and the band limiter passes the shape almost as is.
    // The shapes as documented, over the phase p in [0, 2π):
    auto saw = [](float p) { return 1 - p / 3.1415927f; };
    auto triangle = [](float p) { return p < 3.1415927f ? p / 1.5707964f - 1 : 3 - p / 1.5707964f; };
    auto pwm = [](float p) { return p < 0.7853982f ? 1.0f : -1.0f; };
    struct Case {
        const char* name;
        OscType shape;
        float (*expected)(float);
    };
    const Case cases[] = {{"saw", OscType::Saw, +saw}, {"triangle", OscType::Triangle, +triangle}, {"pwm", OscType::PWM, +pwm}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& synth = Synth(std::string("test-shape-") + c.name, 1, {Layer(c.shape, 1)});
        const std::vector<float> v = Values(*synth.Clip());
        // Away from the jumps (PWM at an eighth, saw at the cycle's end).
        for (int frame : {0, 2000, 4000, 7000, 11025, 16000, 22000, 22100, 30000, 33075, 40000, 43000}) {
            // PWM jumps at frame 5512.5, between 4000 and 7000 in the list, and 22000 and 22100
            // lie on both sides of the triangle's peak at 22050.
            const float p = static_cast<float>(frame) * 6.2831855f / 44100.0f;
            EXPECT_NEAR(v[2 * frame], c.expected(p), 0.01f) << "frame " << frame;
        }
    }
}

TEST_F(SimpleFXSynthTest, AllPassLayerWithZeroResonanceRendersSilence) {
    SynthLayer broken;
    broken.filterType = FilterType::Allpass;
    broken.cutoffEnvelope = Curve::Constant(1000);
    broken.resonanceEnvelope = Curve::Constant(0);
    auto& synth = Synth("test-nan-allpass", 0.1f, {broken, SynthLayer{}});
    auto& alone = Synth("test-plain-sine", 0.1f, {SynthLayer{}});
    // The silent layer must add exactly nothing; one NaN from it would spoil the sum with the
    // sine.
    EXPECT_EQ(Values(*synth.Clip()), Values(*alone.Clip()));
}

TEST_F(SimpleFXSynthTest, LowPassAboveTheLimitSoundsLikeTheLimit) {
    SynthLayer over = Layer(OscType::Square, 3000);
    over.filterType = FilterType::Lowpass;
    over.cutoffEnvelope = Curve::Constant(18000);
    over.resonanceEnvelope = Curve::Constant(0);
    SynthLayer limit = over;
    // Both layers end up at a cutoff of 11025 and a resonance of 0.01, so the clips have to match
    // exactly.
    limit.cutoffEnvelope = Curve::Constant(11025);
    limit.resonanceEnvelope = Curve::Constant(0.01f);
    EXPECT_EQ(Values(*Synth("test-lp-over", 0.05f, {over}).Clip()),
              Values(*Synth("test-lp-limit", 0.05f, {limit}).Clip()));
}

TEST_F(SimpleFXSynthTest, RandomLayerIgnoresFrequencyButFollowsTheVolumeEnvelope) {
    SynthLayer noise = Layer(OscType::Random, 440);
    noise.volumeEnvelope = Curve::Constant(0.5f);
    const std::vector<float> v = Values(*Synth("test-noise", 0.1f, {noise}).Clip());
    float peak = 0;
    // Noise within -1 to 1 times a gain of 0.5 stays within 0.5, and over 4410 frames the peak
    // should come near that; the 0.4 below catches a render that is too quiet.
    for (float x : v) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, 0.5f);
    EXPECT_GT(peak, 0.4f);
}

TEST_F(SimpleFXSynthTest, EveryNoiseLayerOfEveryEffectPlaysNoiseOfItsOwnTheSameInEveryRender) {
    SynthLayer noise = Layer(OscType::Random, 440);
    const std::vector<SynthLayer> two{noise, noise};
    // Takes the layers by value, so a render starts from the state it is given and leaves the
    // caller's layers as they were.
    auto render = [](const std::string& name, std::vector<SynthLayer> layers) {
        return SimpleFXSynth::Render(name, 0.05f, layers);
    };
    std::vector<SynthLayer> firstOnly{noise};
    const std::vector<float> first = render("test-noise-a", firstOnly);
    std::vector<SynthLayer> both = two;
    const std::vector<float> sum = render("test-noise-a", both);
    // Layer 1 alone is the sum minus layer 0; it must not repeat layer 0's noise.
    size_t same = 0;
    // One channel only: 2205 frames out of 4410 values. With repeated noise the frames would match
    // throughout; the limit of 220 allows about a tenth by chance.
    for (size_t i = 0; i < first.size(); i += 2)
        if (sum[i] - first[i] == first[i]) ++same;
    EXPECT_LT(same, first.size() / 20) << "two noise layers of one effect add coherently";
    EXPECT_NE(render("test-noise-b", {noise}), first) << "two effects play the same noise";
    EXPECT_EQ(render("test-noise-a", {noise}), first) << "a render is reproducible";
    EXPECT_NE(SynthLayer::NoiseSeed("a", 0), SynthLayer::NoiseSeed("a", 1));
}

TEST_F(SimpleFXSynthTest, ConstantFilterEnvelopesGiveTheSameBitsAsADesignAtEverySample) {
    struct Case {
        FilterType type;
        void (BQFilter::*set)(float, float) noexcept;
        float cutoff, resonance;
    };
    // Bandpass gets values below both lower limits and Bandstop a cutoff above the upper one, so
    // clamping is covered too.
    const Case cases[] = {{FilterType::Lowpass, &BQFilter::SetLowPass, 1200, 0.9f},
                          {FilterType::Highpass, &BQFilter::SetHighPass, 300, 2},
                          {FilterType::Bandpass, &BQFilter::SetBandPass, -5, 0.001f},
                          {FilterType::Bandstop, &BQFilter::SetBandStop, 20000, 1},
                          {FilterType::Allpass, &BQFilter::SetAllPass, 800, 0}};  // NaN, then silence
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SynthLayer layer = Layer(OscType::Saw, 220);
        layer.volumeEnvelope = Curve::Linear({{0, 1}, {1, 0.3f}});
        layer.filterType = c.type;
        layer.cutoffEnvelope = Curve::Constant(c.cutoff);
        layer.resonanceEnvelope = Curve::Constant(c.resonance);
        SynthLayer dryLayer = layer;
        dryLayer.filterType = FilterType::PassThru;
        std::vector<SynthLayer> wetLayers{layer}, dryLayers{dryLayer};
        const std::vector<float> wet = SimpleFXSynth::Render("test-constant-filter", 0.05f, wetLayers);
        const std::vector<float> dry = SimpleFXSynth::Render("test-constant-filter", 0.05f, dryLayers);
        BQFilter ref;
        // The reference is designed again for every frame while its history runs on. Designing a
        // constant filter just once is therefore only right if it gives these same values.
        for (size_t i = 0; i < dry.size(); i += 2) {
            (ref.*c.set)(c.cutoff, c.resonance);
            const float expected = ref.Update(dry[i]);
            // Compares bits, which also tells 0 from -0; an ordinary == would not.
            if (std::memcmp(&wet[i], &expected, sizeof(float)) != 0) {
                ADD_FAILURE() << "frame " << i / 2 << ": " << wet[i] << " instead of " << expected;
                break;
            }
        }
    }
}

TEST_F(SimpleFXSynthTest, SynthsSharingANameInPlayModeShareTheFirstRender) {
    auto& first = Synth("test-shared-name", 0.2f, {Layer(OscType::Square, 200)});
    // Asks for 0.7 s and another shape but gets the clip already cached under the name, 0.2 *
    // 44100 = 8820 frames long.
    auto& second = Synth("test-shared-name", 0.7f, {SynthLayer{}});
    ASSERT_NE(first.Clip(), nullptr);
    EXPECT_EQ(second.Clip(), first.Clip());
    EXPECT_EQ(second.Clip()->Samples(), 8820);
    EXPECT_EQ(SimpleFXSynth::CachedClip("test-shared-name"), first.Clip());
    second.Play();  // reuses, never re-renders
    EXPECT_EQ(second.Clip(), first.Clip());
    EXPECT_TRUE(second.audio->IsPlaying());
}

TEST_F(SimpleFXSynthTest, OutsidePlayModeEveryInitRendersAgainAndReplacesTheEntry) {
    engine.SetAuthoring(true);
    auto& first = Synth("test-authoring", 0.2f, {SynthLayer{}});
    // The Ref turns false once its clip is destroyed, which is how the test sees that the second
    // synth replaced it.
    Ref<AudioClip> firstClip(first.Clip());
    auto& second = Synth("test-authoring", 0.3f, {SynthLayer{}});
    EXPECT_FALSE(firstClip);  // replaced and gone
    EXPECT_EQ(second.Clip()->Samples(), 13230);
    EXPECT_EQ(SimpleFXSynth::CachedClip("test-authoring"), second.Clip());
    engine.SetAuthoring(false);
}

TEST_F(SimpleFXSynthTest, WithoutAnAudioSourceNothingIsRendered) {
    // Built by hand because Synth would add an audio source. Without one, Play logs a warning and
    // leaves no cache entry.
    auto& object = Create("mute");
    auto& synth = object.AddComponent<SimpleFXSynth>();
    synth.fxName = "test-no-source";
    synth.playOnStart = false;
    synth.Play();
    EXPECT_EQ(SimpleFXSynth::CachedClip("test-no-source"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "no audio source"));
}

TEST_F(SimpleFXSynthTest, PlayOnStartWaitsTwiceARandomFraction) {
    // The delay is 2·r with r drawn from the shared generator when the synth starts.
    Random::InitState(11);
    const float delay = 2.0f * Random::Value();
    // Keeps the test meaningful: with a tiny delay, a synth that starts at once could pass as
    // well.
    ASSERT_GT(delay, 0.2f);
    // Seeds again so that the synth's draw gives the same r. Nothing else may draw from the shared
    // generator before the synth starts.
    Random::InitState(11);
    auto& object = Create("starter");
    auto& source = object.AddComponent<AudioSource>();
    auto& synth = object.AddComponent<SimpleFXSynth>();
    synth.fxName = "test-play-on-start";
    synth.duration = 5;
    synth.layers = {SynthLayer{}};
    float firstHeard = -1;
    // If the source never plays, firstHeard stays -1 and the lower bound fails. The step limit
    // keeps the loop from running on.
    for (int i = 1; i <= 110 && firstHeard < 0; ++i) {
        Step();
        if (source.IsPlaying()) firstHeard = static_cast<float>(i) * kDelta;
    }
    EXPECT_GE(firstHeard, delay);
    EXPECT_LE(firstHeard, delay + 2 * kDelta);
}

}  // namespace
}  // namespace hb::test
