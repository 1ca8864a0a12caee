#include "engine/nav/PathAgent.h"

#include "tests/engine/nav/NavFixture.h"

namespace hb::test {
namespace {

class PathAgentTest : public NavFixture {};

TEST_F(PathAgentTest, WalksToItsGoalAndArrivesWithinItsStoppingDistance) {
    LoadScene([](Scene& s) { Floor(s); });
    PathAgent& agent = Agent("Walker", {-8, 0, -8});
    agent.stoppingDistance = 0.5f;
    Step();
    ASSERT_TRUE(agent.IsOnNavMesh());
    const Vector3 goal{7, 0, 6};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.PathPending());
    Step();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathComplete);
    EXPECT_GT(agent.RemainingDistance(), 15.0f);
    EXPECT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 600));
    Step(50);
    EXPECT_LE(FlatDistance(Position(agent), goal), agent.stoppingDistance);
    EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathComplete);
    EXPECT_LE(agent.RemainingDistance(), agent.stoppingDistance);
}

}  // namespace
}  // namespace hb::test
