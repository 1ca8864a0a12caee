// The campaign's first level ridden from start to finish on the real scene and the real
// save file: keys held and let go as a person would, the horse carried by physics.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStore.h"
#include "game/data/GameManager.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/MyEndGameScreen.h"
#include "game/levels/ScorePanel.h"
#include "game/levels/ThingMonitor.h"
#include "game/ui/LevelSelectButton.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

class CheckpointLevelRideTest : public LevelSceneFixture {
protected:
    Vector3 At(const std::string& path) {
        SceneObject* o = ActiveScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetTransform().Position() : Vector3{0};
    }
    TextLabel* Label(const std::string& path) {
        SceneObject* o = ActiveScene().Find(path);
        return o ? o->GetComponent<TextLabel>() : nullptr;
    }
    int StarsShown() {
        auto* panel = engine.FindComponent<ScorePanel>();
        int shown = 0;
        for (const auto& image : panel->starImages) shown += image->sprite.Get() == panel->achievedStarSprite.Get();
        return shown;
    }
};

TEST_F(CheckpointLevelRideTest, RidingLevel1ThroughEveryGateWithTwoStarsWinsAndOpensLevel2) {
    Open("Level01");
    Frames(30);
    GameManager* manager = GameManager::instance();
    ASSERT_NE(manager, nullptr);
    const int32_t coinsBefore = manager->GetCurrency();
    EXPECT_EQ(Label("Hud/Checkpoints")->text, "5");
    EXPECT_EQ(Label("Hud/Stars")->text, "3");

    // Gate 1, the first star, gate 2, the second star, then the last three gates.
    const std::vector<std::string> route = {"Course/Checkpoint1", "Course/Star1", "Course/Checkpoint2", "Course/Star2",
                                            "Course/Checkpoint3", "Course/Checkpoint4", "Course/Checkpoint5"};
    for (const std::string& place : route) {
        SCOPED_TRACE(place);
        ASSERT_TRUE(RideThrough(place)) << "the horse did not take " << place;
    }
    ReleaseAll();
    Frames(30);

    ASSERT_TRUE(LevelManagerNew::instanceExists());
    EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Win);
    EXPECT_EQ(Label("EndScreen/Panel/Headline")->text, "MORNING MEADOW COMPLETE!");
    EXPECT_EQ(Label("Hud/Stars")->text, "1");
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(manager->GetStarsForLevel("meadow"), 2);
    const int32_t reward = manager->GetCurrency() - coinsBefore;
    EXPECT_GE(reward, 500);
    EXPECT_LE(reward, 999);

    // What the save file on disk says, read back the way the next start would.
    EncryptedJsonSaver<GameDataStore> saver(GameManager::k_SavedGameFile);
    std::unique_ptr<GameDataStore> saved;
    ASSERT_TRUE(saver.Load(saved));
    EXPECT_EQ(saved->GetNumberOfStarForLevel("meadow"), 2);
    EXPECT_EQ(saved->currency, manager->GetCurrency());

    if (const char* out = std::getenv("HOOFBEAT_RECORD_RIDE")) std::ofstream(out) << RecordedScript().dump(1);

    // The way on: the next-level control is shown and takes the player to level 2.
    Script(R"([{"time": 0.0, "click": "EndScreen/Panel/Next"}])");
    Frames(5);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level02");

    // The level map now opens level 2, and still keeps level 3 locked.
    engine.Scenes().LoadScene("LevelSelect");
    Frames(5);
    std::set<std::string> open;
    for (LevelSelectButton* button : engine.FindComponents<LevelSelectButton>())
        if (button->Item()) open.insert(button->Item()->id);
    EXPECT_TRUE(open.count("meadow"));
    EXPECT_TRUE(open.count("riverbend"));
    EXPECT_FALSE(open.count("pinewood"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A player who holds W from the start to the finish and only steers never lets the horse
// walk on purpose: it tires on the way, the HUD says why it slowed for as long as it is
// winded, and the level is still won in time with the two stars on the way.
TEST_F(CheckpointLevelRideTest, HoldingForwardTheWholeRideWinsLevel1WithTwoStarsAndSaysWhyTheHorseSlowed) {
    alwaysForward = true;
    Open("Level01");
    Frames(30);
    const SceneObject* notice = ActiveScene().Find("Hud/WindedNotice");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(ActiveScene().Find("Hud/WindedNotice/Text"), nullptr);
    EXPECT_FALSE(Label("Hud/WindedNotice/Text")->text.empty());
    int windedFrames = 0;
    int noticeWrong = 0;
    eachFrame = [&](const HorseRider& rider) {
        windedFrames += rider.IsWinded();
        noticeWrong += notice->ActiveSelf() != rider.IsWinded();
    };
    const std::vector<std::string> route = {"Course/Checkpoint1", "Course/Star1", "Course/Checkpoint2", "Course/Star2",
                                            "Course/Checkpoint3", "Course/Checkpoint4", "Course/Checkpoint5"};
    for (const std::string& place : route) {
        SCOPED_TRACE(place);
        ASSERT_TRUE(RideThrough(place)) << "the horse did not take " << place;
        EXPECT_TRUE(held.count("W"));
    }
    RecordProperty("rideSeconds", std::to_string(Time::TimeSinceSceneLoad()));
    RecordProperty("windedSeconds", std::to_string(windedFrames * kFrame));
    EXPECT_GT(windedFrames, 0) << "the ride never tired the horse: nothing here shows the notice";
    EXPECT_EQ(noticeWrong, 0) << "frames in which the notice did not match the horse's breath";
    Frames(30);
    ASSERT_TRUE(LevelManagerNew::instanceExists());
    EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Win);
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("meadow"), 2);
    if (const char* out = std::getenv("HOOFBEAT_RECORD_HELD_RIDE")) std::ofstream(out) << RecordedScript().dump(1);
}

TEST_F(CheckpointLevelRideTest, LettingTheClockRunOutFailsAndRecordsTheStarsTaken) {
    Open("Level01");
    Frames(10);
    ASSERT_TRUE(RideThrough("Course/Checkpoint1"));
    ASSERT_TRUE(RideThrough("Course/Star1"));
    ReleaseAll();
    auto* monitor = engine.FindComponent<ThingMonitor>();
    ASSERT_NE(monitor, nullptr);
    const int stepsLeft = static_cast<int>((monitor->levelTime - monitor->totalSeconds + 2) / kFrame);
    Frames(stepsLeft);

    EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Lose);
    EXPECT_EQ(Label("Hud/Time")->text, "0m 0s ");
    EXPECT_EQ(Label("EndScreen/Panel/Headline")->text, "MORNING MEADOW FAILED!");
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_TRUE(GameManager::instance()->IsLevelCompleted("meadow"));
    EXPECT_EQ(GameManager::instance()->GetStarsForLevel("meadow"), 1);
    EXPECT_FALSE(ActiveScene().Find("EndScreen/Panel/Next")->ActiveSelf());
}

}  // namespace
}  // namespace hb::test
