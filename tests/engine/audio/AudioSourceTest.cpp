#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MixedOutput.h"

namespace hb::test {
namespace {

class AudioSourceTest : public EngineFixture {
protected:
    // The audio system is installed on the fixture's engine with a null second argument; the
    // pointer kept here gives the tests access to the voices for rendering.
    AudioSourceTest() { system = &InstallAudio(engine, nullptr); }

    // A clip whose every value is `level`, so the mixed output reads the applied gain.
    std::unique_ptr<AudioClip> Constant(float seconds, float level, int channels = 2) {
        const int frames = static_cast<int>(seconds * 44100);
        auto clip = AudioClip::Create("constant", frames, channels, 44100);
        std::vector<float> values(static_cast<size_t>(frames) * channels, level);
        clip->SetData(values, 0);
        return clip;
    }
    // The left value of the first mixed frame.
    float MixedLevel() { return MixedOutput(system->Voices(), 4)[0]; }
    AudioSource& Source(AudioClip& clip) {
        auto& source = Create("speaker").AddComponent<AudioSource>();
        source.clip = &clip;
        return source;
    }

    AudioSystem* system = nullptr;
};

TEST_F(AudioSourceTest, PlaybackEndsAfterTheClipLengthOfUnscaledTime) {
    auto clip = Constant(0.5f, 0.1f);
    auto& source = Source(*clip);
    Time::SetTimeScale(0);  // the silent device follows unscaled time
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 24 steps make 0.48 s, just short of the 0.5 s clip, and the two below pass its end at 0.52
    // s.
    Step(24, 0.02f);
    EXPECT_TRUE(source.IsPlaying());
    Step(2, 0.02f);
    EXPECT_FALSE(source.IsPlaying());
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, AClipFilledLaterIsWaitedForByItsFirstRead) {
    auto clip = AudioClip::Create("later", 44100, 2, 44100);
    std::promise<ClipSamples> block;
    clip->FillLater(block.get_future());
    EXPECT_FALSE(clip->IsFilled());
    std::thread worker([&block] {
        ClipSamples samples;
        samples.data.assign(2 * 22050, 0.5f);  // a different length than announced
        samples.channels = 2;
        block.set_value(std::move(samples));
    });
    // The count is in frames per channel and comes from the delivered block, 2 * 22050 values over
    // 2 channels, not from the 44100 announced at creation.
    EXPECT_EQ(clip->Samples(), 22050);  // waits for the worker's block
    worker.join();
    EXPECT_TRUE(clip->IsFilled());
}

// Play on a clip still being made does not hold the frame: the source counts as playing
// and sounds from the first frame after the block arrives, from the block's beginning.
TEST_F(AudioSourceTest, PlayOnAClipStillBeingMadeStartsOnceItIsReady) {
    auto clip = AudioClip::Create("later", 44100, 2, 44100);
    std::promise<ClipSamples> block;
    clip->FillLater(block.get_future());
    AudioSource& source = Source(*clip);
    source.Play();
    // Still unfilled after Play, which shows that Play did not wait on the future; the promise is
    // kept later on this same thread, so waiting here would never end.
    EXPECT_FALSE(clip->IsFilled());
    EXPECT_TRUE(source.IsPlaying());
    Step(3);
    EXPECT_FLOAT_EQ(MixedLevel(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());

    ClipSamples samples;
    samples.data.assign(2 * 22050, 0.5f);
    samples.channels = 2;
    block.set_value(std::move(samples));
    // The step notices that the block has arrived and starts the voice; the level is read after it
    // for that reason.
    Step(1);
    EXPECT_FLOAT_EQ(MixedLevel(), 0.5f);
    EXPECT_EQ(clip->Samples(), 22050);
    Step(30);  // 0.6 s: the half-second block has ended
    EXPECT_FALSE(source.IsPlaying());
}

// A clip with an opening: the source sounds on it at once and its voice carries on into
// the whole block, without a gap, once that is there, or, when the worker is slower than
// the frames, by waiting for it before the opening runs out. The block here is made only
// when waited for (a deferred task), so the second way is taken whatever the machine.
TEST_F(AudioSourceTest, AClipsOpeningSoundsAtOnceAndCarriesOnIntoTheWholeClip) {
    for (const bool workerDone : {true, false}) {
        SCOPED_TRACE(workerDone ? "the block arrives early" : "the opening runs out first");
        auto clip = AudioClip::Create("opened", 2 * 44100, 2, 44100);
        std::promise<ClipSamples> early;
        auto block = [] {
            ClipSamples samples;
            samples.data.assign(2 * 2 * 44100, 0.5f);
            samples.channels = 2;
            return samples;
        };
        auto opening = std::make_shared<ClipSamples>();
        opening->data.assign(2 * 22050, 0.5f);  // the first half second
        opening->channels = 2;
        clip->FillLater(workerDone ? early.get_future() : std::async(std::launch::deferred, block), opening, 441);
        AudioSource& source = Source(*clip);
        source.loop = true;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_FLOAT_EQ(MixedLevel(), 0.5f) << "heard before the clip is ready";
        Step(5);
        EXPECT_FALSE(clip->IsFilled());
        if (workerDone) early.set_value(block());
        Step(45);  // 1.0 s: twice the opening
        EXPECT_TRUE(clip->IsFilled());
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_FLOAT_EQ(MixedLevel(), 0.5f);
        EXPECT_NEAR(source.GetTime(), 1.0f, 0.01f) << "played on from where the opening was";
        Step(100);  // 3.0 s: the whole two seconds have looped
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.GetTime(), 1.0f, 0.01f);
        source.Stop();
    }
}

TEST_F(AudioSourceTest, AStartPausedOrStoppedBeforeItsClipIsReadyIsKept) {
    auto clip = AudioClip::Create("later", 44100, 2, 44100);
    std::promise<ClipSamples> block;
    clip->FillLater(block.get_future());
    AudioSource& source = Source(*clip);
    source.Play();
    // The pause comes while there is no voice to hold yet, so the source has to remember it and
    // must not start by itself when the samples arrive.
    source.Pause();
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());
    ClipSamples samples;
    samples.data.assign(2 * 22050, 0.5f);
    samples.channels = 2;
    block.set_value(std::move(samples));
    Step(2);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FLOAT_EQ(MixedLevel(), 0.0f);
    source.UnPause();
    Step(1);
    EXPECT_FLOAT_EQ(MixedLevel(), 0.5f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    auto clip = Constant(0.5f, 0.1f);
    auto& source = Source(*clip);
    source.Play();
    Step(10, 0.02f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Step(100, 0.02f);
    // The 100 paused steps cover 2 s, four times the clip length, yet the position stays at the 10
    // * 0.02 = 0.2 s played before the pause.
    EXPECT_NEAR(source.GetTime(), 0.2f, 1e-4f);
    source.UnPause();
    // 0.2 s plus 14 steps is 0.48 s, still inside the clip; two more steps reach 0.52 s and end
    // it.
    Step(14, 0.02f);
    EXPECT_TRUE(source.IsPlaying());
    Step(2, 0.02f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingUntilStopped) {
    auto clip = Constant(0.1f, 0.1f);
    auto& source = Source(*clip);
    source.loop = true;
    source.Play();
    // One second of steps over a 0.1 s clip, about ten passes through it.
    Step(50, 0.02f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MixerGroupDecibelsScaleTheSourceThroughNestedGroups) {
    AudioMixer mixer;
    mixer.exposedParameters = {{"MasterVolume", 0}, {"MusicVolume", 0}};
    // Each entry gives the group's name, its parent, its own level in decibels and the exposed
    // parameter that drives it; Fixed has no parameter and keeps its own level.
    mixer.groups = {{"Master", "", 0, "MasterVolume"}, {"Music", "Master", 0, "MusicVolume"}, {"Fixed", "Master", -6.0206f, ""}};
    auto clip = Constant(1, 1.0f);
    auto& source = Source(*clip);
    source.volume = 0.5f;
    source.outputMixer = &mixer;
    source.outputGroup = "Music";
    source.Play();

    struct Case {
        const char* parameter;
        float db;
        float expected;
    };
    const Case cases[] = {
        {"MusicVolume", 0, 0.5f},
        {"MusicVolume", -6.0206f, 0.25f},
        {"MasterVolume", -6.0206f, 0.125f},
        {"MasterVolume", -80, 0.0f},  // the floor is silence
    };
    // The cases build on each other because the mixer keeps earlier values. -6.0206 dB is a factor
    // of 0.5, so in the third case the source volume, Music and Master give 0.5 * 0.5 * 0.5 =
    // 0.125.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.db));
        EXPECT_TRUE(mixer.SetFloat(c.parameter, c.db));
        Step();
        EXPECT_NEAR(source.EffectiveGain(), c.expected, 1e-4f);
        EXPECT_NEAR(MixedLevel(), c.expected, 1e-4f);
    }
    float value = 1;
    EXPECT_FALSE(mixer.SetFloat("NoSuchParameter", -3));
    EXPECT_FALSE(mixer.GetFloat("NoSuchParameter", value));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -6.0206f);

    // Master goes back to 0 dB so that the last check sees just the source volume and the fixed
    // group: 0.5 * 0.5 = 0.25.
    mixer.SetFloat("MasterVolume", 0);
    source.outputGroup = "Fixed";
    source.mute = true;
    Step();
    EXPECT_EQ(MixedLevel(), 0.0f);
    source.mute = false;
    Step();
    EXPECT_NEAR(MixedLevel(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, SnapshotBlendGlidesToTheWeightedMeanAndSetFloatOverridesIt) {
    AudioMixer mixer;
    mixer.exposedParameters = {{"MusicVolume", 0}, {"SfxVolume", -3}};
    mixer.snapshots = {{"Normal", {{"MusicVolume", 0}}}, {"Duck", {{"MusicVolume", -20}, {"SfxVolume", -10}}}};
    // The weights are relative and need not add up to 1: MusicVolume heads for (1 * 0 + 3 * -20) /
    // 4 = -15 dB, and after half the time stands at -7.5 dB, so the glide is linear in decibels.
    mixer.TransitionToSnapshots({"Normal", "Duck"}, {1, 3}, 1.0f);
    float music = 0, sfx = 0;
    Step(25, 0.02f);  // half way
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", music));
    EXPECT_NEAR(music, -7.5f, 1e-3f);
    Step(30, 0.02f);
    mixer.GetFloat("MusicVolume", music);
    mixer.GetFloat("SfxVolume", sfx);
    EXPECT_NEAR(music, -15.0f, 1e-4f);
    EXPECT_NEAR(sfx, -10.0f, 1e-4f);  // only Duck names it, so its own value
    EXPECT_FALSE(mixer.IsTransitioning());

    // A value set by hand hides the snapshot value until it is cleared. The zero-length transition
    // still takes effect underneath, which is why clearing uncovers Normal's 0 and not the earlier
    // -15.
    mixer.SetFloat("MusicVolume", -1);
    mixer.TransitionTo("Normal", 0);
    mixer.GetFloat("MusicVolume", music);
    EXPECT_FLOAT_EQ(music, -1);
    mixer.ClearFloat("MusicVolume");
    mixer.GetFloat("MusicVolume", music);
    EXPECT_FLOAT_EQ(music, 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainVoice) {
    auto main = Constant(1, 0.1f);
    auto shot = Constant(0.2f, 0.2f, 1);
    auto& source = Source(*main);
    source.Play();
    source.PlayOneShot(shot.get());
    Step(5, 0.02f);
    // The second shot starts at 0.1 s and its scale halves the sample value, so the mix is 0.1
    // from the main voice, 0.2 from the first shot and 0.2 * 0.5 = 0.1 from this one.
    source.PlayOneShot(shot.get(), 0.5f);
    EXPECT_EQ(source.ActiveOneShots(), 2);
    EXPECT_NEAR(MixedLevel(), 0.1f + 0.2f + 0.1f, 1e-5f);
    Step(6, 0.02f);  // the first shot has ended
    EXPECT_EQ(source.ActiveOneShots(), 1);
    source.clip = nullptr;
    source.Play();  // no clip: the main voice stops, the shot goes on
    EXPECT_TRUE(source.IsPlaying());
    // The second shot ends at about 0.3 s and these steps reach 0.32 s; until then a one-shot
    // alone kept the source counted as playing.
    Step(5, 0.02f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsItsSounds) {
    auto clip = Constant(1, 0.1f);
    auto& source = Source(*clip);
    source.Play();
    source.PlayOneShot(clip.get());
    // No step follows: both the main voice and the one-shot must be gone as soon as the object is
    // off.
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(system->Voices().ActiveCount(), 0u);
}

}  // namespace
}  // namespace hb::test
