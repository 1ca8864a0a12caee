// The cutscenes of the real "OpenWorld" scene: the valley intro from its zone, the
// waiting section at the village gate and the fall off the valley's edge.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/Transform.h"
#include "engine/graphics/Light.h"
#include "engine/nav/PathAgent.h"
#include "engine/scene/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/world/PlayerInput.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/timeline/TimelineTriggerZone.h"
#include "game/levels/LevelPause.h"
#include "engine/ui/Image.h"
#include "game/audio/MusicPlayer.h"
#include "tests/game/quests/OpenWorldFixture.h"

namespace hb::test {
namespace {

// These tests run the real scene frame by frame and look its objects up by path, so they depend on
// the names and positions in that scene as much as on the code.
class OpenWorldCutscenesTest : public OpenWorldFixture {
protected:
    void SetUp() override { Open(true); }
    // A test that ends in the middle of the slow motion would otherwise hand its slowed global
    // clock to the next one.
    ~OpenWorldCutscenesTest() override { Time::SetTimeScale(1); }

    TimelineDirector& Director(const std::string& name) { return Get<TimelineDirector>("Cutscenes/" + name); }
    // Reads the level from the mixer behind the source that is playing now. It returns a value, so
    // it can't use ASSERT: without a player it records a failure and returns 0, which is also the
    // resting level.
    float MusicDb() {
        float db = 0;
        MusicPlayer* music = MusicPlayer::Instance();
        EXPECT_NE(music, nullptr);
        if (music) {
            EXPECT_TRUE(music->CurrentSource()->outputMixer->GetFloat("MusicBedVolume", db));
        }
        return db;
    }
    // A director that has not started is Stopped too, so the zone's flag is what tells "over" from
    // "not yet begun". The camera check makes the wait last until the cutscene view is switched
    // off as well.
    bool IntroOver() {
        return Get<TimelineTriggerZone>("Cutscenes/IntroZone").AlreadyTriggered() &&
               Director("Intro").State() == TimelineState::Stopped && !At("CutsceneCamera").ActiveSelf();
    }
};

TEST_F(OpenWorldCutscenesTest, TheIntroPlaysFromItsZoneAndGivesEverythingBack) {
    Frames(30);
    ASSERT_EQ(Director("Intro").State(), TimelineState::Playing);
    EXPECT_TRUE(At("CutsceneCamera").ActiveSelf());
    EXPECT_FALSE(At("Hud").ActiveSelf());
    EXPECT_FALSE(Get<PlayerInput>("Player").IsEnabled());
    // The three extremes start at or above the resting values, so they drop only when the cutscene
    // really slows, ducks or dims something.
    float slowest = 1;
    float quietest = 0;
    float dimmest = 10;
    // The slow motion clip ends at 6 s; the cutscene runs on after it.
    float afterTheSlowMotion = 0;
    // The predicate also does the sampling: these effects are gone again by the time the intro is
    // over, so they have to be caught while the wait runs.
    ASSERT_TRUE(RunUntil([&] {
        slowest = std::min(slowest, Time::TimeScale());
        const TimelineDirector& intro = Director("Intro");
        // Starting at 6.1 keeps the clip's last frames out. Later samples overwrite earlier ones,
        // and if none is taken the initial 0 fails the exact comparison with 1 below.
        if (intro.State() == TimelineState::Playing && intro.CurrentTime() > 6.1) afterTheSlowMotion = Time::TimeScale();
        quietest = std::min(quietest, MusicDb());
        dimmest = std::min(dimmest, Get<Light>("Sun").intensity);
        return IntroOver();
    }, 40));
    EXPECT_LT(slowest, 0.5f);
    EXPECT_EQ(afterTheSlowMotion, 1.0f) << "the clock kept a trace of the slow motion";
    EXPECT_LT(quietest, -15);
    EXPECT_LT(dimmest, 0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_NEAR(MusicDb(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(Get<Light>("Sun").intensity, 1.15f);
    EXPECT_TRUE(Get<PlayerInput>("Player").IsEnabled());
    EXPECT_TRUE(At("Hud").ActiveSelf());
    EXPECT_LT(math::Distance(At("Greeter").GetTransform().Position(), At("Cutscenes/Points/GreeterSpot").GetTransform().Position()),
              1.0f);
    EXPECT_EQ(Get<TextLabel>("CutsceneScreen/Title").text, "");
}

TEST_F(OpenWorldCutscenesTest, AKeyTappedInTheFirstFramesDoesNotRideOffUnderTheTitle) {
    Frames(1);
    ASSERT_NE(HorseRider::Current(), nullptr);
    const Vector3 start = HorseRider::Current()->GetTransform().Position();
    const int64_t f = script->FrameNumber();
    // The doubled braces are fmt's escape for literal ones. With f = 10 the script presses W at
    // frame 11 and lets go at frame 14, while the intro is just starting.
    Script(fmt::format(R"([{{"frame": {}, "keyDown": "W"}}, {{"frame": {}, "keyUp": "W"}}])", f + 1, f + 4));
    Frames(240);
    ASSERT_EQ(Director("Intro").State(), TimelineState::Playing);
    // Half a unit allows for settling on the spot but not for a ride.
    EXPECT_LT(math::Distance(HorseRider::Current()->GetTransform().Position(), start), 0.5f);
}

TEST_F(OpenWorldCutscenesTest, TheIntroZoneStartsTheIntroOnlyOnce) {
    ASSERT_TRUE(RunUntil([&] { return IntroOver(); }, 40));
    // The two placements make a second visit: away to z = -45, then back to z = -24, with frames
    // in between for the zone to notice each move.
    PlaceRider({0, 0.2f, -45});
    Frames(30);
    PlaceRider({0, 0.2f, -24});
    Frames(30);
    EXPECT_EQ(Director("Intro").State(), TimelineState::Stopped);
    EXPECT_FALSE(At("CutsceneCamera").ActiveSelf());
}

TEST_F(OpenWorldCutscenesTest, TheWaitingSectionHoldsUntilTheRiderReachesTheGate) {
    ASSERT_TRUE(RunUntil([&] { return IntroOver(); }, 40));
    Frames(120);
    TimelineDirector& waiting = Director("Waiting");
    EXPECT_EQ(waiting.State(), TimelineState::Paused);
    EXPECT_EQ(Get<TextLabel>("CutsceneScreen/Hint").text, "Ride down to the village");
    // A further 300 frames show that the section does not time out: it stays paused until the
    // rider is moved to the gate.
    Frames(300);
    EXPECT_EQ(waiting.State(), TimelineState::Paused);
    PlaceRider({-2, 0.2f, -13});
    ASSERT_TRUE(RunUntil([&] { return Get<TextLabel>("CutsceneScreen/Hint").text == "Welcome to the village!"; }, 2));
    EXPECT_EQ(waiting.State(), TimelineState::Playing);
    ASSERT_TRUE(RunUntil([&] { return waiting.State() == TimelineState::Stopped; }, 5));
    EXPECT_EQ(Get<TextLabel>("CutsceneScreen/Hint").text, "");
}

TEST_F(OpenWorldCutscenesTest, ARiderPastTheGateBeforeTheWaitingSectionSeesNoHintLeftBehind) {
    Frames(60);
    ASSERT_EQ(Director("Intro").State(), TimelineState::Playing);
    PlaceRider({-2, 0.2f, -13});  // across the gate while the title still shows
    Frames(30);
    // The rider is already beyond the gate when the intro ends, so no later crossing could release
    // a hint that waits for one.
    PlaceRider({-2, 0.2f, 0});
    ASSERT_TRUE(RunUntil([&] { return IntroOver(); }, 40));
    Frames(600);
    EXPECT_EQ(Get<TextLabel>("CutsceneScreen/Hint").text, "");
    // Playing and Stopped are both accepted; a paused section would mean that it still waits for a
    // rider who has gone past.
    EXPECT_NE(Director("Waiting").State(), TimelineState::Paused);
}

TEST_F(OpenWorldCutscenesTest, FallingOffTheValleyFadesOutAndReloadsTheSceneOnce) {
    ASSERT_TRUE(RunUntil([&] { return IntroOver(); }, 40));
    int loads = 0;
    // Subscribing after the scene is open keeps its first load out of the count, so 1 means
    // exactly one reload.
    const EventToken token = engine.Scenes().sceneLoaded.Subscribe([&](Scene&) { ++loads; });
    PlaceRider({60, -12, 0});
    bool faded = false;
    // The reload is prepared on a worker thread: each frame waits for it.
    for (int i = 0; i < 600 && loads == 0; ++i) {
        Frames(1);
        // Around the swap there may be no active scene, or one without the fader, so both are
        // checked before Get is called. `faded` keeps its value once set, because the new scene
        // starts with a fader of its own.
        if (Scene* scene = engine.Scenes().ActiveScene(); scene && scene->Find("CutsceneScreen/Fader"))
            faded = faded || Get<Image>("CutsceneScreen/Fader").color.a > 0.9f;
        engine.Scenes().WaitForBackgroundWork();
    }
    EXPECT_TRUE(faded);
    // The loop above ends at the first load; these frames give a second, unwanted reload time to
    // show up.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        engine.Scenes().WaitForBackgroundWork();
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "OpenWorld");
    // The director is looked up again here, since a reference taken before the reload would point
    // into the old scene.
    EXPECT_EQ(Director("Intro").State(), TimelineState::Playing);  // a new valley, a new intro
    // The handler refers to the local `loads`, so it must be gone before the test returns.
    engine.Scenes().sceneLoaded.Unsubscribe(token);
}

// Each way of skipping: a press in the first second does nothing, one after it lands where
// the end of the intro leaves the valley, and the press does not also open the pause menu.
struct SkipCase {
    // Also serves as the suffix of the generated test's name, so it must be unique and made of
    // characters that GoogleTest accepts there.
    const char* name;
    const char* press;  // scripted events, a frame apart from the script's clock on
    // GoogleTest prints the parameter through this, so a failure shows the name of the press.
    friend std::ostream& operator<<(std::ostream& out, const SkipCase& c) { return out << c.name; }
};

class OpenWorldSkipTest : public OpenWorldFixture, public ::testing::WithParamInterface<SkipCase> {
protected:
    void SetUp() override { Open(true); }
    ~OpenWorldSkipTest() override { Time::SetTimeScale(1); }
    // Parses the press afresh on each call and stamps it with the current script time, so the same
    // case can be played twice in one test.
    void PressSkip() {
        nlohmann::json events = nlohmann::json::parse(GetParam().press);
        // Events lie 1.5 frames apart so that two never share a frame: a click goes down at +0 and
        // up at +1.5 frames, within the three frames run below.
        for (size_t i = 0; i < events.size(); ++i) events[i]["time"] = script->Clock() + static_cast<double>(i) * kFrame * 1.5;
        script->Load(events);
        Frames(3);
    }
};

TEST_P(OpenWorldSkipTest, AfterTheFirstSecondAPressLandsWhereTheIntroEnds) {
    TimelineDirector& intro = Get<TimelineDirector>("Cutscenes/Intro");
    Frames(30);
    // This press comes too early to count. The same press is repeated 60 frames later, so timing
    // alone accounts for the different outcome.
    PressSkip();
    ASSERT_EQ(intro.State(), TimelineState::Playing) << "not in the first second";
    Frames(60);
    PressSkip();
    EXPECT_EQ(intro.State(), TimelineState::Stopped);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "[CUTSCENE] Skipped 'Intro'"));
    EXPECT_FALSE(At("CutsceneCamera").ActiveSelf());
    EXPECT_TRUE(At("Hud").ActiveSelf());
    EXPECT_TRUE(Get<PlayerInput>("Player").IsEnabled());
    EXPECT_EQ(Get<TextLabel>("CutsceneScreen/Title").text, "");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1) << "neither slow motion nor the pause menu";
    EXPECT_FLOAT_EQ(Get<Light>("Sun").intensity, 1.15f);
    // The destination is compared, not the position: right after a skip the greeter may still be
    // on the way.
    EXPECT_LT(math::Distance(Get<PathAgent>("Greeter").Destination(), At("Cutscenes/Points/GreeterSpot").GetTransform().Position()),
              0.5f);
    // The skip must also lead on to what follows the intro, so the waiting section is expected to
    // reach its hold as it does after a full viewing.
    Frames(60);
    EXPECT_EQ(Get<TimelineDirector>("Cutscenes/Waiting").State(), TimelineState::Paused);
    EXPECT_EQ(Get<TextLabel>("CutsceneScreen/Hint").text, "Ride down to the village");
}

// The last argument names each test after its case, so the first one ends in "/Escape" instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Presses, OpenWorldSkipTest,
                         ::testing::Values(SkipCase{"Escape", R"([{"key": "Escape"}])"},
                                           SkipCase{"Tap", R"([{"tap": [640, 360], "finger": 0}])"},
                                           SkipCase{"Click", R"([{"mouseDown": 0}, {"mouseUp": 0}])"},
                                           SkipCase{"PadA", R"([{"key": "PadA"}])"}),
                         [](const ::testing::TestParamInfo<SkipCase>& each) { return std::string(each.param.name); });

// Unlike the fixtures above, this one opens nothing in SetUp; its tests load "Level01" themselves.
class Level01FlyoverTest : public OpenWorldFixture {};

TEST_F(Level01FlyoverTest, TheRiderWaitsThroughTheFlyoverAndEscapeSkipsItWithoutPausing) {
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Level01"));
    Frames(1);
    ASSERT_NE(HorseRider::Current(), nullptr);
    const Vector3 start = HorseRider::Current()->GetTransform().Position();
    const int64_t f = script->FrameNumber();
    // There is no keyUp, so W stays down through the flyover and the skip. The ride at the end of
    // the test therefore needs no new press.
    Script(fmt::format(R"([{{"frame": {}, "keyDown": "W"}}])", f + 1));
    Frames(80);
    auto& flyover = Get<TimelineDirector>("Cutscenes/Flyover");
    ASSERT_EQ(flyover.State(), TimelineState::Playing);
    EXPECT_LT(math::Distance(HorseRider::Current()->GetTransform().Position(), start), 0.5f) << "held still";
    Press("Escape");
    Frames(2);
    EXPECT_EQ(flyover.State(), TimelineState::Stopped);
    EXPECT_FALSE(At("CutsceneCamera").ActiveSelf());
    EXPECT_TRUE(Get<PlayerInput>("Player").IsEnabled());
    // Escape must be used up by the skip: were the level paused by the same press, the rider could
    // not move off below.
    EXPECT_FALSE(Get<LevelPause>("Level").IsPaused());
    Frames(60);
    EXPECT_GT(math::Distance(HorseRider::Current()->GetTransform().Position(), start), 1.0f) << "W rides on once it is over";
}

TEST_F(Level01FlyoverTest, TheCourseOpensWithAFlyoverThatHandsBackToTheFollowCamera) {
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Level01"));
    Frames(30);
    auto& flyover = Get<TimelineDirector>("Cutscenes/Flyover");
    EXPECT_EQ(flyover.State(), TimelineState::Playing);
    EXPECT_TRUE(At("CutsceneCamera").ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return flyover.State() == TimelineState::Stopped && !At("CutsceneCamera").ActiveSelf(); }, 10));
    // The camera object is inactive by now, but its transform still holds the last pose of the
    // flyover.
    const Vector3 end = At("CutsceneCamera").GetTransform().Position();
    EXPECT_LT(math::Distance(end, At("Cutscenes/Points/FlyBehind").GetTransform().Position()), 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
