// The tunnel's road pieces: when they recycle, what they are refilled with, and that a
// piece never ends up holding more than one thing.
#include <gtest/gtest.h>

#include "engine/base/Transform.h"
#include "game/levels/ObstacleContrller.h"
#include "game/levels/PartOfRoadManager.h"
#include "game/levels/PlaneController.h"
#include "game/levels/PlaySessionManager.h"
#include "game/levels/RoadManager.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Checks the tunnel's road pieces on a small hand-built scene: one session, one road, a player and
// two templates, a tagged coin and an untagged rock. Each test adds the pieces it needs, sets the
// road or session values, then steps the engine and looks at where pieces stand and what their
// plane holds. Recycling in the stepped tests needs a started run and a player, so they call
// StartRun before moving the player ahead.
class RoadPiecesTest : public EngineFixture {
protected:
    RoadPiecesTest() {
        PlaySessionManager::ResetStatics();
        session = &Create("Session").AddComponent<PlaySessionManager>();
        road = &Create("Road").AddComponent<RoadManager>();
        coin = &Create("Coin");
        coin->tag = "Coin";
        rock = &Create("Rock");
        player = &Create("Player");
        session->playerController = player;
    }
    // The plane has to be created before the walls, because LiveItems and the tests reach it as
    // child 0. The x of 1 and y of 3 differ from the road's front, so a test can tell that
    // recycling replaces z alone.
    PartOfRoadManager& AddPiece(float z) {
        SceneObject& piece = Create("Piece");
        piece.GetTransform().SetPosition({1, 3, z});
        auto& plane = piece.CreateChild("Plane").AddComponent<PlaneController>();
        plane.coinTemplate = coin;
        plane.obstacleTemplates = {rock};
        for (const char* wall : {"Left", "Right", "Top", "Bot"}) piece.CreateChild(wall);
        auto& part = piece.AddComponent<PartOfRoadManager>();
        part.left = piece.Find("Left");
        part.right = piece.Find("Right");
        part.top = piece.Find("Top");
        part.bot = piece.Find("Bot");
        return part;
    }
    // The fatal assertion leaves only this helper; a test that calls it carries on even when the
    // run did not start.
    void StartRun() {
        session->DelayStartGame();
        Step();
        ASSERT_EQ(session->GameState(), GameState::Playing);
    }
    // Items already marked for destruction can still be among the children, so they are left out;
    // each remaining child adds 1.
    static int LiveItems(const PartOfRoadManager& piece) {
        int live = 0;
        for (const auto& child : piece.Owner().Child(0)->Children()) live += !child->IsPendingDestroy();
        return live;
    }

    PlaySessionManager* session = nullptr;
    RoadManager* road = nullptr;
    SceneObject* coin = nullptr;
    SceneObject* rock = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(RoadPiecesTest, WallsAreSizedToTheTunnel) {
    road->tunnelWidth = 8;
    road->tunnelHeight = 6;
    PartOfRoadManager& piece = AddPiece(0);
    Step();
    // Each wall sits half the tunnel's size from the centre: 8 / 2 = 4 sideways and 6 / 2 = 3 up
    // or down.
    EXPECT_EQ(piece.left->GetTransform().LocalPosition(), Vector3(-4, 0, 0));
    EXPECT_EQ(piece.right->GetTransform().LocalPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(piece.top->GetTransform().LocalPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(piece.bot->GetTransform().LocalPosition(), Vector3(0, -3, 0));
}

TEST_F(RoadPiecesTest, APieceTwentyMetresBehindStaysAndOneJustFurtherMovesToTheFront) {
    road->posBegin = {0, 0, 100};
    PartOfRoadManager& piece = AddPiece(0);
    StartRun();
    // Exactly 20 m is still within the limit; the 20.01 m below is the first distance that
    // recycles.
    player->GetTransform().SetPosition({0, 0, 20});
    Step();
    EXPECT_EQ(piece.GetTransform().Position().z, 0);
    player->GetTransform().SetPosition({0, 0, 20.01f});
    Step();
    EXPECT_EQ(piece.GetTransform().Position(), Vector3(1, 3, 100));
    // One recycling takes the front from 100 to 109.97, ready for the next piece.
    EXPECT_FLOAT_EQ(road->posBegin.z, 109.97f);
    EXPECT_EQ(LiveItems(piece), 1);
}

TEST_F(RoadPiecesTest, NothingRecyclesBeforeTheRunOrAfterItEnds) {
    PartOfRoadManager& piece = AddPiece(0);
    // 50 m is well past the recycling distance, so only the session's state, and later the missing
    // player, can hold the piece in place.
    player->GetTransform().SetPosition({0, 0, 50});
    Step(3);
    EXPECT_EQ(piece.GetTransform().Position().z, 0);
    StartRun();
    session->GameOver();
    Step(3);
    EXPECT_EQ(piece.GetTransform().Position().z, 0);
    session->playerController = nullptr;
    session->SetGameState(GameState::Playing);
    Step(3);
    EXPECT_EQ(piece.GetTransform().Position().z, 0);
}

TEST_F(RoadPiecesTest, APlayerFarAheadInOneFrameLeavesOneItemPerPiece) {
    std::vector<PartOfRoadManager*> pieces;
    for (int i = 0; i < 6; ++i) pieces.push_back(&AddPiece(i * RoadManager::k_PieceSpacing));
    road->posBegin = {0, 0, 6 * RoadManager::k_PieceSpacing};
    StartRun();
    // Six recyclings move the front by only about 60 m, so every piece is still far behind the
    // player at the next physics step.
    player->GetTransform().SetPosition({0, 0, 5000});
    // One long frame: several physics steps, each recycling every piece again.
    Step(1, 0.1f);
    for (const PartOfRoadManager* piece : pieces) {
        EXPECT_EQ(LiveItems(*piece), 1);
        // Once the frame is over the replaced items must be gone from the plane too, not merely
        // marked for destruction.
        EXPECT_EQ(piece->Owner().Child(0)->ChildCount(), 1);
    }
}

TEST_F(RoadPiecesTest, AboutOneRecycledPieceInTenGetsACoin) {
    session->coinFrequency = 0.1f;
    PartOfRoadManager& piece = AddPiece(0);
    int coins = 0;
    constexpr int k_Recycles = 2000;
    for (int i = 0; i < k_Recycles; ++i) {
        piece.Recycle();
        // No frame is stepped inside this loop, so replaced items may still be listed; the last
        // child is the one just placed.
        const SceneObject* placed = piece.Owner().Child(0)->Children().back().get();
        coins += placed->tag == "Coin";
    }
    // With 2000 recyclings at 0.1 about 200 coins are expected; the bounds of 140 and 260 leave
    // room for chance.
    EXPECT_GT(coins, k_Recycles * 7 / 100);
    EXPECT_LT(coins, k_Recycles * 13 / 100);
}

TEST_F(RoadPiecesTest, ACentreObstacleRisesToHalfTheTunnelHeightShortlyAfterItIsPlaced) {
    road->tunnelHeight = 6;
    SceneObject& plane = Create("Plane");
    SceneObject& obstacle = plane.CreateChild("Spinner");
    obstacle.GetTransform().SetLocalPosition({2, 0.5f, 1.5f});
    obstacle.AddComponent<ObstacleContrller>().isCenter = true;
    // The obstacle keeps its authored place for the first two steps; by the fourth it is centred
    // at x 0 and y 6 / 2 = 3, with z unchanged.
    Step(2);
    EXPECT_EQ(obstacle.GetTransform().LocalPosition(), Vector3(2, 0.5f, 1.5f));
    Step(2);
    EXPECT_EQ(obstacle.GetTransform().LocalPosition(), Vector3(0, 3, 1.5f));
}

TEST_F(RoadPiecesTest, ASpinningObstacleTurnsAtItsDrawnSpeed) {
    SceneObject& obstacle = Create("Bar");
    auto& spinner = obstacle.AddComponent<ObstacleContrller>();
    spinner.rotationFrequency = 1;
    spinner.dirRotation = {0, 0, 1};
    // Equal limits leave the drawn speed no choice but 90 degrees a second.
    spinner.minSpeedRotation = spinner.maxSpeedRotaion = 90;
    Step(50);  // one second, turning from the first frame on
    EXPECT_TRUE(spinner.isRotate);
    // Fifty steps of 1.8 degrees make 90; starting one step late would give 88.2 and fall outside
    // the tolerance.
    EXPECT_NEAR(math::Angle(obstacle.GetTransform().LocalRotation(), math::kIdentity), 90, 1);
}

}  // namespace
}  // namespace hb::test
