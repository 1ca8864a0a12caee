/*
 * Follows single agents through their life: sent, walking, stopped, moved by hand, switched off
 * and on, and reset. SetDestination answers at once whether the goal can be used, but the path
 * itself is planned in a later step, so tests step before they read it. Arrival shows as HasPath
 * turning false, while the path's status stays readable. Checks of a standing agent compare
 * positions exactly, since it must not drift at all. The last tests turn to the ground instead and
 * check which shapes become part of the mesh.
 */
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
    // The straight line from (-8, -8) to (7, 6) is about 20.5 m, so 15 leaves ample room.
    EXPECT_GT(agent.RemainingDistance(), 15.0f);
    EXPECT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 600));
    // The path may end while the agent is still braking, so it gets time to come to rest before
    // its speed is checked.
    Step(50);
    EXPECT_LE(FlatDistance(Position(agent), goal), agent.stoppingDistance);
    EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathComplete);
    EXPECT_LE(agent.RemainingDistance(), agent.stoppingDistance);
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

class PathAgentOnFloorTest : public NavFixture {
protected:
    // Runs before each test, after the fixture's constructor has installed navigation, so the
    // tests below start with a built mesh.
    void SetUp() override {
        LoadScene([](Scene& s) { Floor(s); });
    }
};

TEST_F(PathAgentOnFloorTest, StoppingKeepsTheDestinationAndClearingItResumes) {
    PathAgent& agent = Agent("Walker", {-8, 0, 0});
    Step();
    const Vector3 goal{8, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    Step(30);
    agent.SetStopped(true);
    // Stopping is not instant; these frames let the agent brake before its position is taken as
    // the one it must hold.
    Step(60);
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    const Vector3 held = Position(agent);
    Step(30);
    EXPECT_EQ(Position(agent), held);
    // Being stopped differs from ResetPath, which drops the destination and the path.
    EXPECT_LT(FlatDistance(agent.Destination(), goal), 1e-4f);
    EXPECT_TRUE(agent.HasPath());

    agent.SetStopped(false);
    Step(10);
    EXPECT_GT(Position(agent).x, held.x);
    EXPECT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 600));
    EXPECT_LT(FlatDistance(Position(agent), goal), 0.1f);
}

TEST_F(PathAgentOnFloorTest, ADestinationOffTheMeshAnswersFalseAndKeepsTheOldOne) {
    PathAgent& agent = Agent("Walker", {0, 0, 0});
    Step();
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    // The first point is beyond the floor's edge and the second 30 m above its middle. A refused
    // goal must leave the accepted one in place.
    EXPECT_FALSE(agent.SetDestination({40, 0, 40}));
    EXPECT_FALSE(agent.SetDestination({0, 30, 0}));
    EXPECT_LT(FlatDistance(agent.Destination(), {5, 0, 5}), 1e-4f);
}

TEST_F(PathAgentOnFloorTest, AnAgentOffTheMeshIsNotOnItAndCannotBeSent) {
    PathAgent& agent = Agent("Stray", {50, 0, 50});
    Step();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathInvalid);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(PathAgentOnFloorTest, ResendingTheSameDestinationEveryFramePlansOnce) {
    PathAgent& agent = Agent("Walker", {-8, 0, 0});
    Step();
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Step();
    ASSERT_FALSE(agent.PathPending());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
        // Asked before the step, because a needless new plan would be finished by the step and go
        // unnoticed.
        EXPECT_FALSE(agent.PathPending());
        Step();
    }
}

TEST_F(PathAgentOnFloorTest, ReEnabledElsewhereItStartsAfreshThereAndFreesItsPlaceMeanwhile) {
    PathAgent& agent = Agent("Pooled", {-5, 0, 0});
    Step();
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Step(20);
    agent.SetEnabled(false);
    // Leaving the mesh and losing the path take effect at once, with no step between.
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    agent.GetTransform().SetPosition({0, 0, 7});
    agent.SetEnabled(true);
    Step(5);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // Had the old goal survived, the agent would by now be walking from its new place towards (5,
    // 0, 0).
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LT(FlatDistance(Position(agent), {0, 0, 7}), 0.01f);
}

TEST_F(PathAgentOnFloorTest, AMovedTransformPutsTheAgentThereAndKeepsItsDestination) {
    PathAgent& agent = Agent("Pushed", {-5, 0, 0});
    Step();
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Step(10);
    agent.GetTransform().SetPosition({-5, 0, 6});
    Step();
    // The agent walks on during the same step, so it may already be a little way from where it was
    // put.
    EXPECT_LT(FlatDistance(Position(agent), {-5, 0, 6}), 0.2f);
    // No new SetDestination: the agent must find its way to the old goal from the new place.
    EXPECT_TRUE(StepUntil([&] { return !agent.HasPath() && !agent.PathPending(); }, 600));
    EXPECT_LT(FlatDistance(Position(agent), {5, 0, 0}), 0.1f);
}

TEST_F(PathAgentOnFloorTest, AFrozenClockFreezesTheAgents) {
    PathAgent& agent = Agent("Walker", {-5, 0, 0});
    Step();
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Step(10);
    // Frames still run at a time scale of 0, but no game time passes in them, so the position must
    // stay exactly the same.
    engine.TimeData().timeScale = 0;
    const Vector3 held = Position(agent);
    Step(30);
    EXPECT_EQ(Position(agent), held);
    engine.TimeData().timeScale = 1;
    Step(5);
    EXPECT_GT(Position(agent).x, held.x);
}

TEST_F(PathAgentOnFloorTest, TheAgentFacesWhereItWalks) {
    PathAgent& agent = Agent("Walker", {0, 0, -5});
    Step();
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    Step(20);
    EXPECT_NEAR(agent.GetTransform().Forward().z, 1.0f, 0.01f);
    // Using the agent's own z puts the goal due east, so the facing to expect is plain +x. The 30
    // frames give it time to turn.
    ASSERT_TRUE(agent.SetDestination({8, 0, Position(agent).z}));
    Step(30);
    EXPECT_NEAR(agent.GetTransform().Forward().x, 1.0f, 0.05f);
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

TEST_F(PathAgentOnFloorTest, ResetPathForgetsTheDestinationAndStops) {
    PathAgent& agent = Agent("Walker", {-8, 0, 0});
    Step();
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Step(20);
    agent.ResetPath();
    // The path is gone at once; only the braking needs the frames that follow.
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathInvalid);
    Step(60);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    // It set out from x = -8 towards 8 and must have come to rest in the first half.
    EXPECT_LT(Position(agent).x, 0.0f);
}

class NavMeshSourceTest : public NavFixture {};

TEST_F(NavMeshSourceTest, MeshShapesAreWalkedOnWhenTheirTrianglesFaceUp) {
    LoadScene([](Scene& s) {
        SceneObject& ground = s.CreateObject("Ground");
        // The order of the indices decides which way a triangle faces. For 0, 1, 2 the edges (0,
        // 0, 20) and (20, 0, 20) have a cross product along +y, so it faces up; swapping two
        // indices would turn it down.
        ground.AddComponent<MeshShape>().SetMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
                                                 {0, 1, 2, 0, 2, 3});
        ground.AddComponent<NavMeshSource>();
    });
    PathAgent& agent = Agent("Walker", {-5, 0, -5});
    Step();
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    EXPECT_TRUE(StepUntil([&] { return !agent.HasPath() && !agent.PathPending(); }, 600));
    EXPECT_LT(FlatDistance(Position(agent), {5, 0, 5}), 0.1f);
}

TEST_F(NavMeshSourceTest, SourcesCanLeaveTheirChildrenOut) {
    LoadScene([](Scene& s) {
        SceneObject& floor = Floor(s);
        // Set while the scene is being made, because the mesh is built as the scene loads.
        floor.GetComponent<NavMeshSource>()->includeChildren = false;
        SceneObject& deck = s.CreateObject("Deck");
        deck.GetTransform().SetParent(&floor.GetTransform());
        deck.GetTransform().SetPosition({30, -0.25f, 0});
        // The deck has a shape but no source of its own, so only its parent's source could bring
        // it into the mesh.
        deck.AddComponent<BoxShape>().size = {10, 0.5f, 10};
    });
    NavMeshHit hit;
    EXPECT_TRUE(World().SamplePosition({0, 0, 0}, hit, 0.3f));
    EXPECT_FALSE(World().SamplePosition({30, 0, 0}, hit, 0.3f));
}

}  // namespace
}  // namespace hb::test
