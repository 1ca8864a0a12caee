// The horse race on its real scene: a lap through every gate, paid through the
// level-completion hook with stars for the time taken.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/data/GameManager.h"
#include "game/levels/RaceFinish.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

// Rides the ten gates in order with the autopilot, then compares what RaceFinish worked out with
// what GameManager recorded and paid. The coin balance is read before the ride so that only the
// race's reward is measured.
class HorseRaceTest : public LevelSceneFixture {};

TEST_F(HorseRaceTest, ALapThroughEveryGateFinishesTheRaceAndPaysItsStars) {
    Open("HorseRace");
    Frames(2);
    GameManager* manager = GameManager::instance();
    ASSERT_NE(manager, nullptr);
    const int32_t before = manager->GetCurrency();
    EXPECT_EQ(ActiveScene().Find("Hud/Checkpoints")->GetComponent<TextLabel>()->text, "10");
    for (int gate = 1; gate <= 10; ++gate) {
        const std::string path = "Course/Checkpoint" + std::to_string(gate);
        ASSERT_TRUE(RideThrough(path, 30)) << "stuck before " << path;
    }
    ReleaseAll();
    Frames(3);
    auto* finish = engine.FindComponent<RaceFinish>();
    ASSERT_TRUE(finish->IsFinished());
    // The race ends inside the last RideThrough, but the scene clock runs on for the three frames
    // stepped after it. They are taken off again to get the lap time that the stars are worked out
    // from.
    const float lap = Time::TimeSinceSceneLoad() - 3 * kFrame;
    RecordProperty("lapSeconds", std::to_string(lap));
    const int32_t stars = finish->StarsFor(lap);
    EXPECT_EQ(manager->GetStarsForLevel("derby"), stars);
    // Each star is worth ten coins, so a lap rated at two stars raises the balance by 20.
    EXPECT_EQ(manager->GetCurrency() - before, stars * 10);
    EXPECT_TRUE(finish->finishCanvas->IsShown());
    EXPECT_NE(ActiveScene().Find("Finish/Panel/Result")->GetComponent<TextLabel>()->text.find("Lap in "), std::string::npos);
    EXPECT_EQ(PlaySessionManager::Instance()->GameState(), GameState::GameOver);
    EXPECT_TRUE(RiderInput::IsBlocked());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    if (const char* out = std::getenv("HOOFBEAT_RECORD_RACE")) std::ofstream(out) << RecordedScript().dump(1);
}

// The stars depend on the lap's time, so the HUD shows it while the horse rides and holds
// the lap's time once the race is finished.
TEST_F(HorseRaceTest, TheLapClockRunsWhileRidingAndStopsAtTheFinish) {
    Open("HorseRace");
    Frames(2);
    const SceneObject* lapTime = ActiveScene().Find("Hud/LapTime");
    ASSERT_NE(lapTime, nullptr);
    const TextLabel* clock = lapTime->GetComponent<TextLabel>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->text, "Lap 0m 0s ");
    Hold("W");
    Frames(75 * 60);
    EXPECT_EQ(clock->text, "Lap 1m 15s ");
    EXPECT_TRUE(clock->Owner().ActiveInHierarchy());

    engine.FindComponent<RaceFinish>()->Finish();
    const std::string atTheFinish = clock->text;
    Frames(120);
    EXPECT_EQ(clock->text, atTheFinish);
    EXPECT_EQ(atTheFinish, "Lap 1m 15s ");
}

}  // namespace
}  // namespace hb::test
