#include "game/audio/SimpleFXSynth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class SimpleFXSynthTest : public EngineFixture {
protected:
    // A synth on a new object with an audio source; enabling it renders (or reuses).
    SimpleFXSynth& Synth(const std::string& fxName, float duration, std::vector<SynthLayer> layers) {
        auto& object = Create(fxName);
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
    EXPECT_EQ(clip->name, "test-default-sine");
    const std::vector<float> v = Values(*clip);

    // The same sums, written out here: phase steps of 440·2π/44100, a sine, then the
    // first-order band limiter y = x[n-1] + x[n] - 0.99985754·y[n-1], x = s / 1.0000713.
    float phase = 0, xPrev = 0, y = 0;
    for (int i = 0; i < 64; ++i) {
        const float x = std::sin(phase) / 1.0000713f;
        y = (xPrev + x) + (-0.99985754f * y);
        xPrev = x;
        SCOPED_TRACE(i);
        ASSERT_EQ(v[2 * i], y);
        ASSERT_EQ(v[2 * i + 1], y);
        phase = phase + 440.0f * 6.2831855f / 44100.0f;
    }
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_NEAR(v[2 * 25], std::sin(25 * 440.0f * 6.2831855f / 44100.0f), 2e-3f);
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
    EXPECT_EQ(Values(*synth.Clip()), Values(*alone.Clip()));
}

TEST_F(SimpleFXSynthTest, LowPassAboveTheLimitSoundsLikeTheLimit) {
    SynthLayer over = Layer(OscType::Square, 3000);
    over.filterType = FilterType::Lowpass;
    over.cutoffEnvelope = Curve::Constant(18000);
    over.resonanceEnvelope = Curve::Constant(0);
    SynthLayer limit = over;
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
    for (float x : v) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, 0.5f);
    EXPECT_GT(peak, 0.4f);
}

TEST_F(SimpleFXSynthTest, SynthsSharingANameInPlayModeShareTheFirstRender) {
    auto& first = Synth("test-shared-name", 0.2f, {Layer(OscType::Square, 200)});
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
    Ref<AudioClip> firstClip(first.Clip());
    auto& second = Synth("test-authoring", 0.3f, {SynthLayer{}});
    EXPECT_FALSE(firstClip);  // replaced and gone
    EXPECT_EQ(second.Clip()->Samples(), 13230);
    EXPECT_EQ(SimpleFXSynth::CachedClip("test-authoring"), second.Clip());
    engine.SetAuthoring(false);
}

TEST_F(SimpleFXSynthTest, WithoutAnAudioSourceNothingIsRendered) {
    auto& object = Create("mute");
    auto& synth = object.AddComponent<SimpleFXSynth>();
    synth.fxName = "test-no-source";
    synth.playOnStart = false;
    synth.Play();
    EXPECT_EQ(SimpleFXSynth::CachedClip("test-no-source"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "no audio source"));
}

TEST_F(SimpleFXSynthTest, PlayOnStartPlaysWithinTwoSeconds) {
    auto& object = Create("starter");
    auto& source = object.AddComponent<AudioSource>();
    auto& synth = object.AddComponent<SimpleFXSynth>();
    synth.fxName = "test-play-on-start";
    synth.duration = 5;
    synth.layers = {SynthLayer{}};
    bool played = false;
    for (int i = 0; i < 110 && !played; ++i) {
        Step();
        played = source.IsPlaying();
    }
    EXPECT_TRUE(played);
}

}  // namespace
}  // namespace hb::test
