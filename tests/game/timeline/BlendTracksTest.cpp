// The tracks that blend clip values with the bound object's own: lights, the screen fader,
// text labels and the game clock.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "game/timeline/LightControl.h"
#include "game/timeline/ScreenFader.h"
#include "game/timeline/TextSwitcher.h"
#include "game/timeline/TimeDilation.h"
#include "game/timeline/TrackBlend.h"
#include "tests/game/timeline/TrackFixture.h"

namespace hb::test {
namespace {

// The clip starts at 0, so a test picks its weight through the moment it processes: with a 4 s
// ease-in the weight at 1 s is 1/4. An ease-in of 0 gives full weight from the start.
LightControlClip LightClip(double duration, double easeIn, float intensity, Color color, float range) {
    auto clip = ClipAt<LightControlClip>(0, duration, easeIn);
    clip.templateBehaviour.intensity = intensity;
    clip.templateBehaviour.color = color;
    clip.templateBehaviour.range = range;
    return clip;
}

class BlendTracksTest : public TrackFixture {
protected:
    // These values differ from those of the clips in the tests, so a light that was put back can't
    // be mistaken for one that a clip still drives.
    Light& MakeLight() {
        Light& light = Create("Sun").AddComponent<Light>();
        light.intensity = 2;
        light.color = Color{0, 0, 1, 1};
        light.range = 20;
        return light;
    }
};

TEST(TrackBlendTest, FullWeightIsOneUpToRounding) {
    EXPECT_TRUE(IsFullWeight(1));
    // One passes when short by 5e-7 but not by 1e-3, which leaves room for float rounding in an
    // ease. The zero check below has no such room: even 1e-30 counts as weight.
    EXPECT_TRUE(IsFullWeight(0.9999995f));
    EXPECT_FALSE(IsFullWeight(0.999f));
    EXPECT_FALSE(IsFullWeight(0));
    EXPECT_TRUE(IsZeroWeight(0));
    EXPECT_FALSE(IsZeroWeight(1e-30f));
}

TEST_F(BlendTracksTest, OverlappingLightClipsBlendWithTheRecordedLight) {
    Light& light = MakeLight();
    // At 1 s the first clip weighs 0.25 (ease over 4 s) and the second 0.5 (over 2 s).
    AddTrack<LightControlTrack>({LightClip(4, 4, 10, Color{1, 0, 0, 1}, 0), LightClip(2, 2, 6, Color{0, 1, 0, 1}, 40)},
                                &light);
    ProcessAt(1);
    // The clips leave 1 − 0.75 = 0.25 for the light's own value: 2.5 + 3 + 0.5 = 6. The range
    // works the same way: 0 + 20 + 5 = 25.
    EXPECT_NEAR(light.intensity, 0.25f * 10 + 0.5f * 6 + 0.25f * 2, 1e-5f);
    EXPECT_NEAR(light.range, 0.25f * 0 + 0.5f * 40 + 0.25f * 20, 1e-4f);
    EXPECT_NEAR(light.color.r, 0.25f, 1e-5f);
    EXPECT_NEAR(light.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(light.color.b, 0.25f, 1e-5f);
    director->Pause();
    Step();
    EXPECT_NEAR(light.intensity, 6.0f, 1e-5f);  // a pause puts nothing back
    director->Stop();
    EXPECT_FLOAT_EQ(light.intensity, 2);
    EXPECT_FLOAT_EQ(light.range, 20);
    EXPECT_EQ(light.color, (Color{0, 0, 1, 1}));
}

TEST_F(BlendTracksTest, ATimelineStoppedBeforeItsFirstFramePutsNothingBack) {
    Light& light = MakeLight();
    Image& image = Create("Fade").AddComponent<Image>();
    image.color = Color{0.2f, 0.3f, 0.4f, 0.5f};
    TextLabel& label = Create("Title").AddComponent<TextLabel>();
    label.text = "Hoofbeat";
    label.fontSize = 30;
    AddTrack<LightControlTrack>({LightClip(1, 0, 5, Color::White(), 1)}, &light);
    AddTrack<ScreenFaderTrack>({ClipAt<ScreenFaderClip>(0, 1)}, &image);
    AddTrack<TextSwitcherTrack>({ClipAt<TextSwitcherClip>(0, 1)}, &label);
    // No Step comes between Play and Stop, so no frame has recorded the objects' own values. A
    // Stop that wrote back regardless would overwrite them with values never read from them.
    director->Play();
    director->Stop();
    EXPECT_FLOAT_EQ(light.intensity, 2);
    EXPECT_EQ(image.color, (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(label.text, "Hoofbeat");
    EXPECT_EQ(label.fontSize, 30);
}

TEST_F(BlendTracksTest, ALightDestroyedDuringPlaybackIsLeftAlone) {
    Light& light = MakeLight();
    AddTrack<LightControlTrack>({LightClip(2, 0, 5, Color::White(), 1)}, &light);
    ProcessAt(0.5);
    // The track was bound to this light, so both the next frame and the Stop meet a binding whose
    // object is gone. The reference `light` must not be used from here on.
    engine.Destroy(&light.Owner());
    Step();
    director->Stop();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BlendTracksTest, TheFaderHoldsThroughAPauseAndPutsTheScreenBackOnStop) {
    Image& image = Create("Fade").AddComponent<Image>();
    image.color = Color::Clear();
    auto clip = ClipAt<ScreenFaderClip>(0, 4, 4);
    clip.templateBehaviour.color = Color{0, 0, 0, 1};
    AddTrack<ScreenFaderTrack>({clip}, &image);
    ProcessAt(1);
    EXPECT_NEAR(image.color.a, 0.25f, 1e-5f);
    director->Pause();
    // The five paused frames would show a fader that either kept easing in or let go of the image.
    Step(5);
    EXPECT_NEAR(image.color.a, 0.25f, 1e-5f);
    director->Stop();
    EXPECT_EQ(image.color, Color::Clear());
}

TEST_F(BlendTracksTest, OneLightTextClipShowsItsTextAndBlendsColourAndSize) {
    TextLabel& label = Create("Title").AddComponent<TextLabel>();
    label.text = "default";
    label.fontSize = 10;
    label.color = Color{0, 0, 0, 1};
    auto clip = ClipAt<TextSwitcherClip>(0, 5, 5);  // 0.2 at 1 s
    clip.templateBehaviour.text = "The Valley";
    clip.templateBehaviour.fontSize = 60;
    clip.templateBehaviour.color = Color{1, 1, 1, 0};
    AddTrack<TextSwitcherTrack>({clip}, &label);
    ProcessAt(1);
    // Text can't be mixed, so a lone clip shows its own even at 0.2 against the default's 0.8,
    // while size and colour still follow the weights.
    EXPECT_EQ(label.text, "The Valley");
    EXPECT_EQ(label.fontSize, 20);  // 0.2·60 + 0.8·10
    EXPECT_NEAR(label.color.r, 0.2f, 1e-5f);
    EXPECT_NEAR(label.color.a, 0.8f, 1e-5f);
    director->Stop();
    EXPECT_EQ(label.text, "default");
    EXPECT_EQ(label.fontSize, 10);
    EXPECT_EQ(label.color, (Color{0, 0, 0, 1}));
}

TEST_F(BlendTracksTest, TwoLightTextClipsOutweighedByTheDefaultShowTheDefaultText) {
    TextLabel& label = Create("Title").AddComponent<TextLabel>();
    label.text = "default";
    auto first = ClipAt<TextSwitcherClip>(0, 5, 5);   // 0.2 at 1 s
    // An ease of 10/3 s gives 1 / 3.33 = 0.3 at 1 s, just above the first clip's 0.2 but below the
    // 0.5 left for the default.
    auto second = ClipAt<TextSwitcherClip>(0, 10, 10 / 3.0);  // 0.3 at 1 s
    first.templateBehaviour.text = "first";
    second.templateBehaviour.text = "second";
    AddTrack<TextSwitcherTrack>({first, second}, &label);
    ProcessAt(1);
    EXPECT_EQ(label.text, "default");  // 1 − 0.5 > 0.3
    ProcessAt(3);  // 0.6 and 0.9: the heavier wins
    EXPECT_EQ(label.text, "second");
}

TEST_F(BlendTracksTest, FontSizesRoundHalvesToEven) {
    TextLabel& label = Create("Title").AddComponent<TextLabel>();
    label.fontSize = 10;
    auto clip = ClipAt<TextSwitcherClip>(0, 4, 4);
    clip.templateBehaviour.fontSize = 20;
    AddTrack<TextSwitcherTrack>({clip}, &label);
    ProcessAt(1);  // 0.25·20 + 0.75·10 = 12.5
    // Both checks are needed to pin the rounding: halves rounded up would give 13 here, and
    // truncation would give 17 for the 17.5 below.
    EXPECT_EQ(label.fontSize, 12);
    ProcessAt(3);  // 17.5
    EXPECT_EQ(label.fontSize, 18);
}

// Game speed is global state, unlike the bound objects of the other tracks, so these tests set and
// read it through Time and bind nothing.
class TimeDilationTest : public TrackFixture {
protected:
    TimeDilationTest() {
        // The slow clip covers 1 s to 3 s and reaches its full 0.2 at 2 s. The second covers 5 s
        // to 6 s, which leaves a gap from 3 s to 5 s.
        auto slow = ClipAt<TimeDilationClip>(1, 2, 1);
        slow.templateBehaviour.timeScale = 0.2f;
        AddTrack<TimeDilationTrack>({slow, ClipAt<TimeDilationClip>(5, 1)});
        // The director must not run on the clock it slows down: on scaled time, a scale of 0.2
        // would make the timeline itself advance at a fifth of its speed.
        director->clock = TimelineClock::UnscaledTime;
    }
    // The scale is static and outlives the fixture, so a slowed clock would leak into the next
    // test.
    ~TimeDilationTest() override { Time::SetTimeScale(1); }
};

TEST_F(TimeDilationTest, TheClockBlendsWhileAClipPlaysAndGetsItsBuildSpeedBack) {
    Time::SetTimeScale(0.8f);
    director->Play();
    Step();
    // With 0.5 as the base, the blend at 1.5 s would be 0.1 + 0.25 = 0.35 instead of 0.1 + 0.4.
    Time::SetTimeScale(0.5f);  // changed after the build: not what comes back
    ProcessAt(1.5);
    EXPECT_NEAR(Time::TimeScale(), 0.5f * 0.2f + 0.5f * 0.8f, 1e-5f);
    director->Stop();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.8f);
}

TEST_F(TimeDilationTest, BetweenClipsTheClockIsLeftAlone) {
    ProcessAt(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    // This frame lets the ended clip give the speed back before 0.7 is set. The next frame, still
    // in the gap, must then write nothing.
    ProcessAt(4);
    Time::SetTimeScale(0.7f);
    ProcessAt(4.5);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
}

// A clip that has left the play head weighs nothing: the clock runs at its build speed
// exactly, not at the last blend of the clip's way out (an ease-out's final frame).
TEST_F(TimeDilationTest, OnceTheClipsWeightIsGoneTheClockHasItsBuildSpeed) {
    // The reference reaches into the track's own clip, and the ease-out is set before the first
    // ProcessAt starts playback.
    auto& clip = static_cast<TimeDilationTrack&>(*director->tracks.at(0)).clips.at(0);
    clip.easeOut = 1;
    // The ease-out runs from 2 s to 3 s, so 0.01 of the clip is left: 0.01·0.2 + 0.99·1 = 0.992.
    // Without a final write, the clock would stay at that value.
    ProcessAt(2.99);
    EXPECT_GT(Time::TimeScale(), 0.9f);
    EXPECT_LT(Time::TimeScale(), 1.0f);
    ProcessAt(3.5);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeDilationTest, AGamePausedDuringAClipStaysPaused) {
    ProcessAt(2);
    Time::SetTimeScale(0);  // the pause menu opens
    // The clip still has full weight here, so a plain blend would write 0.2 and set the paused
    // game moving again.
    ProcessAt(2.5);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
}

TEST_F(TimeDilationTest, AClipEndedUnderAPauseLeavesTheBuildSpeedForTheResume) {
    ProcessAt(2);
    ASSERT_LT(Time::TimeScale(), 1.0f);
    // The variable's address identifies the hold, so Release must be given the same one.
    const int pause = 0;
    Time::Hold(&pause);  // the pause overlay opens
    director->Stop();    // the cutscene is skipped under it
    // Stop has put the speed back underneath, but the hold still makes the clock read 0. The
    // restored 1 shows after the release.
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::Release(&pause);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeDilationTest, ATimelineThatNeverReachedAClipLeavesTheClock) {
    // The first clip starts at 1 s, so nothing has been blended yet and Stop has no speed to give
    // back over the 0.3.
    ProcessAt(0.5);
    Time::SetTimeScale(0.3f);
    director->Stop();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
}

}  // namespace
}  // namespace hb::test
