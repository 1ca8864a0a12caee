#include "engine/nav/NavMeshObstacle.h"

#include <vector>

#include "tests/engine/nav/NavFixture.h"

namespace hb::test {
namespace {

class NavMeshObstacleTest : public NavFixture {
protected:
    // Five boxes across the whole floor at z = 0.
    std::vector<NavMeshObstacle*> Wall() {
        std::vector<NavMeshObstacle*> wall;
        for (int i = 0; i < 5; ++i)
            wall.push_back(&Obstacle("Tower" + std::to_string(i), {-8.0f + 4.0f * static_cast<float>(i), 1, 0}, {4, 2, 1}));
        return wall;
    }
};

TEST_F(NavMeshObstacleTest, AWallMakesThePathPartialAndRemovingOneObstacleMakesItComplete) {
    LoadScene([](Scene& s) { Floor(s); });
    PathAgent& agent = Agent("Walker", {0, 0, -6});
    Step();
    const Vector3 goal{0, 0, 6};
    ASSERT_TRUE(agent.SetDestination(goal));
    Step();
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::PathComplete);

    auto wall = Wall();
    StepUntilUpToDate();
    for (auto* o : wall) EXPECT_TRUE(o->IsCarving());
    ASSERT_TRUE(StepUntil([&] { return !agent.PathPending(); }));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathPartial);
    // The reachable point nearest to the goal: just short of the wall, in front of it.
    const Vector3 end = agent.PathEndPosition();
    EXPECT_LT(end.z, -0.5f);
    EXPECT_GT(end.z, -2.0f);
    EXPECT_NEAR(end.x, 0.0f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 600));
    EXPECT_LT(FlatDistance(Position(agent), end), 0.2f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathPartial);

    wall[2]->Owner().SetActive(false);
    StepUntilUpToDate();
    ASSERT_TRUE(StepUntil([&] { return !agent.PathPending(); }));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathComplete);
    EXPECT_NEAR(agent.PathEndPosition().z, goal.z, 0.1f);
    EXPECT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 600));
    EXPECT_LT(FlatDistance(Position(agent), goal), 0.2f);
}

}  // namespace
}  // namespace hb::test
