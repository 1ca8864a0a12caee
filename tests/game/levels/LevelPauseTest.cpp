// Pausing a checkpoint level on its real scene: the front end's pause menu opens over the
// level, the clock and the horse stand still, and the back key lets play go on.
#include <gtest/gtest.h>

#include "engine/base/Transform.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/levels/LevelPause.h"
#include "game/levels/ThingMonitor.h"
#include "game/ui/PauseMenu.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

class LevelPauseTest : public LevelSceneFixture {
protected:
    LevelPauseTest() {
        Open("Level01");
        Frames(2);
        Hold("W");
        // Past the opening fly-over (3.5 s), which holds the rider and has the back key.
        Frames(300);
        menu = engine.FindComponent<PauseMenu>();
        monitor = engine.FindComponent<ThingMonitor>();
        pause = engine.FindComponent<LevelPause>();
    }
    void Key(const std::string& key) {
        Send({{"key", key}});
        Frames(2);
    }
    PauseMenu* menu = nullptr;
    ThingMonitor* monitor = nullptr;
    LevelPause* pause = nullptr;
};

TEST_F(LevelPauseTest, TheBackKeyPausesTheLevelAndTheMenuResumesIt) {
    ASSERT_NE(menu, nullptr);
    Key("Escape");
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(PlaySessionManager::Instance()->GameState(), GameState::Paused);

    const Vector3 where = HorseRider::Current()->GetTransform().Position();
    const std::string clock = ActiveScene().Find("Hud/Time")->GetComponent<TextLabel>()->text;
    const int counted = monitor->totalSeconds;
    // Steps many frames while paused, so that even a slow drift of the clock or the horse would
    // show in the exact comparisons below.
    Frames(180);
    EXPECT_EQ(monitor->totalSeconds, counted);
    EXPECT_EQ(ActiveScene().Find("Hud/Time")->GetComponent<TextLabel>()->text, clock);
    EXPECT_EQ(HorseRider::Current()->GetTransform().Position(), where);

    Key("Escape");
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(PlaySessionManager::Instance()->GameState(), GameState::Playing);
    // No key is pressed again here: the W still held moves the horse on as soon as input and time
    // are back.
    Frames(70);
    EXPECT_GT(monitor->totalSeconds, counted);
    EXPECT_NE(HorseRider::Current()->GetTransform().Position(), where);
}

TEST_F(LevelPauseTest, ThePauseButtonOpensTheMenuAndResumeClosesIt) {
    Script(R"([{"time": 0.0, "click": "PauseButton"}])");
    Frames(3);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(monitor->pause);
    EXPECT_TRUE(RiderInput::IsBlocked());
    Frames(20);  // the menu opens before it takes a press
    Script(R"([{"time": 0.0, "click": "Resume"}])");
    Frames(3);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(monitor->pause);
    EXPECT_FALSE(RiderInput::IsBlocked());
}

TEST_F(LevelPauseTest, RetryFromTheMenuEndsTheRunAndReloadsTheLevelRunning) {
    Key("Escape");
    Frames(20);  // the menu opens before it takes a press
    const int32_t games = PlaySessionManager::GameCount();
    Script(R"([{"time": 0.0, "click": "Retry"}])");
    Frames(3);
    Script(R"([{"time": 0.0, "click": "RetryConfirm"}])");
    Frames(3);
    EXPECT_EQ(PlaySessionManager::GameCount(), games + 1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level01");
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(engine.FindComponent<ThingMonitor>()->totalSeconds, 0);
    Frames(5);
    EXPECT_EQ(PlaySessionManager::Instance()->GameState(), GameState::Playing);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
