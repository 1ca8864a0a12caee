// The endless tunnel on its real scene: the horse runs on by itself and the rider does
// nothing, so it runs into obstacles until its health is gone and the run ends.
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/data/GameManager.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/PartOfRoadManager.h"
#include "game/levels/PlaySessionManager.h"
#include "game/levels/RoadManager.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

class TunnelRunTest : public LevelSceneFixture {
protected:
    // The most things any road piece's floor holds that are not on their way out.
    int MostItemsOnAPiece() {
        int most = 0;
        for (PartOfRoadManager* piece : engine.FindComponents<PartOfRoadManager>()) {
            const SceneObject* plane = piece->Owner().Child(0);
            int live = 0;
            for (const auto& child : plane->Children()) live += !child->IsPendingDestroy();
            most = std::max(most, live);
        }
        return most;
    }
};

TEST_F(TunnelRunTest, ObstaclesHitUntilHealthIsGoneEndTheRun) {
    Open("Tunnel");
    Frames(2);
    ASSERT_NE(PlaySessionManager::Instance(), nullptr);
    EXPECT_EQ(PlaySessionManager::Instance()->GameState(), GameState::Playing);
    HorseRider* rider = HorseRider::Current();
    ASSERT_NE(rider, nullptr);
    const float frontAtStart = RoadManager::Instance()->posBegin.z;
    const int32_t coinsBefore = GameManager::instance()->GetCurrency();
    int knocks = 0;
    float lastHealth = rider->Health();
    for (int frame = 0; frame < 120 * 60 && !LevelManagerNew::instance()->isGameOver(); ++frame) {
        Frames(1);
        if (rider->Health() < lastHealth) ++knocks;
        lastHealth = rider->Health();
        ASSERT_LE(MostItemsOnAPiece(), 1) << "frame " << frame;
    }
    EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Lose);
    EXPECT_EQ(rider->Health(), 0);
    EXPECT_EQ(knocks, 4);
    EXPECT_TRUE(rider->IsDown());
    // Pieces left behind were carried to the front on the way.
    EXPECT_GE(RoadManager::Instance()->posBegin.z - frontAtStart, 5 * RoadManager::k_PieceSpacing);
    EXPECT_EQ(PlaySessionManager::Instance()->GameState(), GameState::GameOver);
    Frames(10);
    EXPECT_EQ(ActiveScene().Find("EndScreen/Panel/Headline")->GetComponent<TextLabel>()->text, "TUNNEL FAILED!");
    // The coins picked up on the way are banked when the run ends.
    const int32_t picked = LevelManagerNew::instance()->currency()->currentCurrency();
    EXPECT_EQ(GameManager::instance()->GetCurrency() - coinsBefore, picked);
    EXPECT_EQ(ActiveScene().Find("EndScreen/Panel/Reward")->GetComponent<TextLabel>()->text, std::to_string(picked));
    const std::string ran = ActiveScene().Find("EndScreen/Panel/Distance")->GetComponent<TextLabel>()->text;
    EXPECT_EQ(ran.rfind("You ran ", 0), 0u) << ran;
    EXPECT_GT(std::stoi(ran.substr(8)), 100) << ran;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
