// Pick-ups: taken by the rider's body entering their volume, by nothing else; and the HUD
// arrow that points at the next checkpoint.
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/physics/SphereShape.h"
#include "engine/ui/UiDrawList.h"
#include "game/levels/CheckpointPointer.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/Pickup.h"
#include "game/levels/Thing.h"
#include "tests/engine/riding/RidingFixture.h"

namespace hb::test {
namespace {

// Two fixtures on top of the riding one. The first puts a trigger sphere in the world and sends a
// horse or a loose ball into it, then checks whether the pick-up was taken and where its coins
// went. The second places gates around a camera and reads the angle of the HUD arrow, both from
// the component and from the UI draw list. In both, components are wired while their object is off
// and switched on last.
class PickupTest : public RidingFixture {
protected:
    Pickup& MakePickup(Vector3 at, int32_t coins = 0) {
        SceneObject& o = Create("Coin");
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        auto& sphere = o.AddComponent<SphereShape>();
        sphere.radius = 1;
        sphere.isTrigger = true;
        auto& pickup = o.AddComponent<Pickup>();
        pickup.coins = coins;
        // Counts the event instead of setting a flag, so a pick-up taken twice would show as 2.
        pickup.pickedUp.AddAction([this] { ++taken; });
        o.SetActive(true);
        return pickup;
    }
    int taken = 0;
};

TEST_F(PickupTest, TheRiderTakesItAndItsCoinsGoToTheLevelsMoney) {
    Create("Level").AddComponent<LevelManagerNew>();
    Pickup& coin = MakePickup({0, 1, 6}, 3);
    MakeHorse();
    Hold("W");
    // The coin lies six metres ahead, and three seconds at "W" are enough to reach it.
    Seconds(3);
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(coin.Owner().ActiveSelf());
    EXPECT_EQ(LevelManagerNew::instance()->currency()->currentCurrency(), 3);
}

TEST_F(PickupTest, AnythingElseEnteringTheVolumeLeavesItInPlace) {
    Pickup& coin = MakePickup({0, 1, 0});
    SceneObject& ball = Create("Ball");
    // The trigger covers heights 0 to 2 and the ball's lower edge starts at 3.7, so within two
    // seconds it falls into the volume.
    ball.GetTransform().SetPosition({0, 4, 0});
    ball.AddComponent<PhysicsBody>();
    ball.AddComponent<SphereShape>().radius = 0.3f;
    Seconds(2);
    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(coin.Owner().ActiveSelf());
}

class CheckpointPointerTest : public RidingFixture {
protected:
    CheckpointPointerTest() {
        SceneObject& cam = Create("Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        SceneObject& canvas = MakeCanvas("Hud");
        SceneObject& arrow = Create("Arrow", &canvas);
        Place(arrow, {600, 600}, {80, 80});
        arrow.SetActive(false);
        pointer = &arrow.AddComponent<CheckpointPointer>();
        pointer->Set = &set;
        arrow.SetActive(true);
    }
    // A gate enters the set when it is switched on, so the order of the calls is the order of the
    // gates in the set.
    void AddGate(Vector3 at) {
        SceneObject& o = Create("Gate");
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        o.AddComponent<Thing>().RuntimeSet = &set;
        o.SetActive(true);
    }
    ThingRuntimeSet set;
    CheckpointPointer* pointer = nullptr;
};

// The first gate lies straight ahead and gives 90 degrees, the second to the left gives 180: the
// angle runs anticlockwise from pointing right.
TEST_F(CheckpointPointerTest, PointsUpForAGateAheadAndSidewaysForOneToTheSide) {
    AddGate({0, 0, 30});
    AddGate({-30, 0, 0});
    Step();
    EXPECT_TRUE(pointer->HasTarget());
    EXPECT_NEAR(pointer->ArrowRotation(), 90, 0.5f);
    // Switching the first gate off takes it out of the set, which leaves the one at x = -30 as the
    // target.
    set.Items.front()->Owner().SetActive(false);
    Step();
    // The next gate stands to the left of the view: the arrow points left.
    EXPECT_NEAR(pointer->ArrowRotation(), 180, 0.5f);
    std::vector<UiDrawCommand> drawn;
    // Checks that the angle also reaches what is drawn; the arrow is the last command in the list.
    BuildUiDrawList(engine, drawn);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().shape, SpriteShape::Arrow);
    EXPECT_NEAR(drawn.back().rotation, 180, 0.5f);
}

// The arrow must leave the draw list altogether, not just report that it has no target.
TEST_F(CheckpointPointerTest, HidesWhenNoGateIsLeft) {
    Step();
    EXPECT_FALSE(pointer->HasTarget());
    std::vector<UiDrawCommand> drawn;
    BuildUiDrawList(engine, drawn);
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace hb::test
