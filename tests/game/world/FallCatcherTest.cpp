// Whatever leaves the world is caught by height, not by a volume it might pass beside: a
// body falling past the scenery is switched off, and in every scene with a rider the horse
// that goes over any edge, at any speed, starts that scene's fade and reload.
#include "engine/base/Transform.h"
#include "game/world/FallCatcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/timeline/TimelineDirector.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/quests/OpenWorldFixture.h"

namespace hb::test {
namespace {

class FallCatcherTest : public PhysicsFixture {
protected:
    FallCatcherTest() {
        StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
        StaticBox("Ledge", {0, -3.5f, 0}, {4, 1, 4});  // the lowest scenery ends at -4
        catcher = &Create("Edge").AddComponent<FallCatcher>();
        catcher->fell.AddAction([this] { ++falls; });
    }
    FallCatcher* catcher = nullptr;
    int falls = 0;
};

TEST_F(FallCatcherTest, ABodyFallingPastTheLowestSceneryIsSwitchedOff) {
    PhysicsBody& crate = Ball("Crate", {15, 2, 0});
    PhysicsBody& sheep = Ball("Sheep", {0, 2, 0});
    Step(150);  // three seconds: the crate drops past -6, the sheep stands on the ground
    ASSERT_TRUE(catcher->HasFloor());
    EXPECT_FLOAT_EQ(catcher->CatchHeight(), -6);
    EXPECT_FALSE(crate.Owner().ActiveSelf());
    EXPECT_TRUE(sheep.Owner().ActiveSelf());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "[WORLD] 'Crate' fell out of the world below -6; switched off"));
    EXPECT_EQ(falls, 0) << "no rider, no fall of the rider";
}

struct RiddenScene {
    const char* scene;
    const char* fall;  // the director the fall plays
    friend std::ostream& operator<<(std::ostream& out, const RiddenScene& c) { return out << c.scene; }
};

class RiddenSceneFallTest : public OpenWorldFixture, public ::testing::WithParamInterface<RiddenScene> {};

// Far out beside every zone, as a gallop off the valley's edge ends up: caught on the way
// down, not at y -1583.
TEST_P(RiddenSceneFallTest, ARiderOffTheEdgeAnywhereStartsTheScenesFall) {
    if (std::string(GetParam().scene) == "OpenWorld") Open();
    else ASSERT_TRUE(engine.Scenes().LoadSceneImmediately(GetParam().scene));
    Frames(2);
    PlaceRider({900, -3, 900});
    auto& fall = Get<TimelineDirector>(std::string("Cutscenes/") + GetParam().fall);
    ASSERT_TRUE(RunUntil([&] { return fall.State() != TimelineState::Stopped; }, 8));
    EXPECT_TRUE(Get<FallCatcher>("Cutscenes/FallCatcher").RiderFell());
    EXPECT_GT(HorseRider::Current()->GetTransform().Position().y, -300.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RiddenSceneFallTest,
                         ::testing::Values(RiddenScene{"OpenWorld", "CliffFall"}, RiddenScene{"Level01", "Fall"},
                                           RiddenScene{"Level04", "Fall"}, RiddenScene{"HorseRace", "Fall"},
                                           RiddenScene{"Tunnel", "Fall"}),
                         [](const ::testing::TestParamInfo<RiddenScene>& each) { return std::string(each.param.scene); });

}  // namespace
}  // namespace hb::test
