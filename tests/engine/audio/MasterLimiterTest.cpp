// The master bus as the device receives it: no sum of voices goes above -1 dBFS, a quiet
// mix passes bit for bit, and the gain comes down ahead of a peak instead of clipping it.
#include "engine/audio/MasterLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MixedOutput.h"

namespace hb::test {
namespace {

class MasterLimiterTest : public EngineFixture {
protected:
    MasterLimiterTest() { system = &InstallAudio(engine, nullptr); }

    // A sine of `level` at `hertz`, stereo, a second long.
    AudioClip& Sine(float level, float hertz) {
        auto clip = AudioClip::Create("sine", 44100, 2, 44100);
        std::vector<float> values(2 * 44100);
        for (size_t i = 0; i < 44100; ++i)
            values[2 * i] = values[2 * i + 1] = level * std::sin(2 * math::kPi * hertz * static_cast<float>(i) / 44100);
        clip->SetData(values, 0);
        clips.push_back(std::move(clip));
        return *clips.back();
    }
    void Play(AudioClip& clip, float volume = 1) {
        auto& source = Create("speaker").AddComponent<AudioSource>();
        source.clip = &clip;
        source.volume = volume;
        source.Play();
    }
    static float Peak(const std::vector<float>& out) {
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    }

    AudioSystem* system = nullptr;
    std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(MasterLimiterTest, ASumOfLoudVoicesStaysUnderTheCeiling) {
    struct Case {
        const char* name;
        int voices;
        float level;
    };
    const Case cases[] = {
        {"one voice at full scale", 1, 1.0f}, {"two clicks at once", 2, 0.9f}, {"eight voices", 8, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.voices; ++i) Play(Sine(c.level, 220.0f + 110.0f * static_cast<float>(i)));
        Step();
        const std::vector<float> out = MixedOutput(system->Voices(), 22050);
        EXPECT_LE(Peak(out), MasterLimiter::Ceiling());
        EXPECT_GT(Peak(out), 0.8f * MasterLimiter::Ceiling());  // limited, not silenced
        for (AudioSource* s : engine.FindComponents<AudioSource>()) s->Stop();
        MixedOutput(system->Voices(), 44100);  // the release runs out
    }
}

TEST_F(MasterLimiterTest, AQuietMixPassesUnchanged) {
    AudioClip& clip = Sine(0.5f, 440);
    Play(clip);
    const std::vector<float> out = MixedOutput(system->Voices(), 4410);
    std::vector<float> in(out.size());
    clip.GetData(in, 0);
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != in[i]) {
            ADD_FAILURE() << "sample " << i << ": " << out[i] << " instead of " << in[i];
            break;
        }
    }
}

// The gain comes down over the look-ahead before a loud entry and never jumps: the largest
// change between two frames is a share of the look-ahead, not the whole reduction at once.
TEST_F(MasterLimiterTest, TheGainGlidesDownAheadOfAPeak) {
    MasterLimiter limiter;
    const int frames = 4410;
    std::vector<float> samples(2 * static_cast<size_t>(frames), 0.25f);
    for (int i = 2205; i < frames; ++i)
        samples[2 * static_cast<size_t>(i)] = samples[2 * static_cast<size_t>(i) + 1] = 2.0f;
    std::vector<float> out = samples;
    limiter.Process(out.data(), frames, 44100);
    const int late = limiter.LatencyFrames();
    float largestStep = 0;
    for (int i = late + 1; i < frames; ++i) {
        const float before = out[2 * static_cast<size_t>(i - 1)] / samples[2 * static_cast<size_t>(i - 1 - late)];
        const float now = out[2 * static_cast<size_t>(i)] / samples[2 * static_cast<size_t>(i - late)];
        largestStep = std::max(largestStep, std::fabs(now - before));
        EXPECT_LE(std::fabs(out[2 * static_cast<size_t>(i)]), MasterLimiter::Ceiling());
    }
    EXPECT_LT(largestStep, 0.02f);
}

}  // namespace
}  // namespace hb::test
