// Navigation inside the engine's frame and across scenes: the fixture scene from content,
// frame order, capacities, kept objects.
#include <string>

#include "engine/content/Content.h"
#include "engine/scene/Time.h"
#include "tests/engine/nav/NavFixture.h"

namespace hb::test {
namespace {

class NavSceneTest : public NavFixture {};

TEST_F(NavSceneTest, TheContentSceneBuildsItsMeshAndItsTowerCarvesIt) {
    InstallContent(engine, std::string(HB_SOURCE_DIR) + "/tests/fixtures/nav_content");
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("NavField"));
    ASSERT_TRUE(World().IsBuilt());
    EXPECT_GT(World().PolygonCount(), 10);
    // The mesh exists as soon as the scene has loaded, but the tower's cut may take further
    // frames.
    StepUntilUpToDate();
    auto* tower = engine.FindComponent<NavMeshObstacle>();
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(tower->IsCarving());
    NavMeshHit hit;
    EXPECT_FALSE(World().SamplePosition({0, 0, -4}, hit, 0.5f));

    // A walker behind the tower goes round it; the amber strip is flyers-only.
    PathAgent* walker = engine.FindComponent<PathAgent>();
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(walker->IsOnNavMesh());
    // Replaces the place the scene gave the walker. The step after it lets the agent take over the
    // new position before it is sent off.
    walker->GetTransform().SetPosition({0, 0, -8});
    Step();
    ASSERT_TRUE(walker->SetDestination({0, 0, 0}));
    float nearest = 100;
    ASSERT_TRUE(StepUntil([&] {
        // StepUntil asks this before each step and once more if it runs out of frames, so the
        // smallest distance covers the walk frame by frame and not only its end.
        nearest = std::min(nearest, FlatDistance(Position(*walker), {0, 0, -4}));
        return !walker->HasPath() && !walker->PathPending();
    }));
    EXPECT_GT(nearest, 0.75f + 0.3f);
    EXPECT_LT(FlatDistance(Position(*walker), {0, 0, 0}), 0.1f);
    EXPECT_TRUE(walker->SetDestination({0, 0, 8}));
    Step();
    EXPECT_EQ(walker->PathStatus(), NavPathStatus::PathPartial);
}

// Records where the agent stands when the physics steps see it.
class PhysicsWitness : public Component {
public:
    // Has to point at a living transform before the first step, because OnPhysicsStep reads
    // through it.
    const Transform* watched = nullptr;
    Vector3 seen{0};

protected:
    // Overwritten by each physics step, so after a frame it holds what the last one saw.
    void OnPhysicsStep() override { seen = watched->Position(); }
};

TEST_F(NavSceneTest, AgentsMoveBeforeThePhysicsStepsOfTheFrame) {
    LoadScene([](Scene& s) { Floor(s); });
    PathAgent& agent = Agent("Walker", {-5, 0, 0});
    auto& witness = Create("Witness").AddComponent<PhysicsWitness>();
    witness.watched = &agent.GetTransform();
    Step();
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    for (int i = 0; i < 20; ++i) {
        Step();
        // Exact equality is meant: if agents moved after physics, the witness would hold the
        // position of the frame before.
        EXPECT_EQ(witness.seen, Position(agent));
    }
    // An agent that never moved would pass the loop above as well.
    EXPECT_GT(Position(agent).x, -5.0f);
}

TEST_F(NavSceneTest, AFullCrowdLogsOnceAndLeavesTheRestOffTheMesh) {
    LoadScene([](Scene& s) {
        Floor(s);
        Settings(s).maxAgents = 2;
    });
    PathAgent& a = Agent("A", {-2, 0, 0});
    PathAgent& b = Agent("B", {0, 0, 0});
    PathAgent& c = Agent("C", {2, 0, 0});
    PathAgent& d = Agent("D", {4, 0, 0});
    // Agents join as they are added, without a step, so the two places go to A and B in order of
    // creation.
    EXPECT_TRUE(a.IsOnNavMesh());
    EXPECT_TRUE(b.IsOnNavMesh());
    EXPECT_FALSE(c.IsOnNavMesh());
    EXPECT_FALSE(d.IsOnNavMesh());
    // Two agents were turned away, C and D, but only the first of them is logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[NAV] The crowd of scene 'NavTest' is full (2 agents): 'C' stays off the mesh"));
    // A pooled agent that leaves frees its place.
    a.SetEnabled(false);
    // Switching C off and on makes it ask for a place again. A's place is free at once, with no
    // step in between.
    c.SetEnabled(false);
    c.SetEnabled(true);
    EXPECT_TRUE(c.IsOnNavMesh());
}

TEST_F(NavSceneTest, ASmallPlannerServesEveryAgentOverSeveralFrames) {
    LoadScene([](Scene& s) {
        Floor(s, 60, 60);
        // Covers x = -10 to 10 across the middle, so the agents, who start at x = -10 to 10 and
        // walk from z = -20 to 20, cannot simply go straight and need real searches.
        Block(s, "Rock", {0, 1, 0}, {20, 2, 2});
        auto& settings = Settings(s);
        settings.pathQueueSize = 2;
        settings.iterationsPerUpdate = 8;
    });
    std::vector<PathAgent*> agents;
    for (int i = 0; i < 6; ++i) agents.push_back(&Agent("A" + std::to_string(i), {-10.0f + 4.0f * static_cast<float>(i), 0, -20}));
    Step();
    for (auto* a : agents) ASSERT_TRUE(a->SetDestination(Position(*a) + Vector3{0, 0, 40}));
    Step();
    int pending = 0;
    for (auto* a : agents) pending += a->PathPending() ? 1 : 0;
    // With a queue of two, at least four of the six requests must still be waiting after one step.
    EXPECT_GT(pending, 3);
    ASSERT_TRUE(StepUntil([&] {
        for (auto* a : agents)
            if (a->PathPending()) return false;
        return true;
    }, 200));
    // No longer pending is not enough: a request that was dropped would look the same, so each
    // agent must also hold a complete path.
    for (auto* a : agents) {
        EXPECT_TRUE(a->HasPath()) << a->Owner().name;
        EXPECT_EQ(a->PathStatus(), NavPathStatus::PathComplete) << a->Owner().name;
    }
}

TEST_F(NavSceneTest, RemainingDistanceFollowsTheCornersRoundAWall) {
    LoadScene([](Scene& s) {
        Floor(s);
        // Reaches from x = -10, the floor's west edge, to x = 6, which leaves the east end as the
        // only way round.
        Block(s, "Wall", {-2, 1, 0}, {16, 2, 1});
    });
    PathAgent& agent = Agent("Walker", {-4, 0, -3});
    Step();
    const Vector3 goal{-4, 0, 3};
    ASSERT_TRUE(agent.SetDestination(goal));
    Step();
    // Round the wall's east end at x = 6 (+ the agents' radius): far more than the 6 m
    // straight across.
    const float remaining = agent.RemainingDistance();
    // The corner lies at about x = 6.5, which is 10.5 m east and 3 m north of the agent. Each leg
    // is then 10.9 m, and both together 21.8 m, less 1 m of tolerance.
    EXPECT_GT(remaining, 2 * std::sqrt(10.5f * 10.5f + 3.0f * 3.0f) - 1.0f);
    Step(30);
    EXPECT_LT(agent.RemainingDistance(), remaining - 1.0f);
}

TEST_F(NavSceneTest, AnAgentKeptAcrossScenesWalksInTheNextScene) {
    LoadScene([](Scene& s) { Floor(s); }, "First");
    PathAgent& agent = Agent("Companion", {0, 0, 0});
    engine.KeepAcrossScenes(agent.Owner());
    Step();
    ASSERT_TRUE(agent.IsOnNavMesh());
    LoadScene([](Scene& s) { Floor(s, 40, 40); }, "Second");
    // Asked before any step: the kept agent must already stand on the new scene's mesh when
    // loading returns.
    ASSERT_TRUE(agent.IsOnNavMesh());
    // Outside the first scene's floor, which ended at 10, so only the second mesh can lead there.
    ASSERT_TRUE(agent.SetDestination({15, 0, 15}));
    EXPECT_TRUE(StepUntil([&] { return !agent.HasPath() && !agent.PathPending(); }, 800));
    EXPECT_LT(FlatDistance(Position(agent), {15, 0, 15}), 0.1f);
}

TEST_F(NavSceneTest, MoreAreaMasksThanCrowdFiltersShareNarrowerOnes) {
    LoadScene([](Scene& s) { Floor(s); });
    std::vector<PathAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        PathAgent& a = Agent("A" + std::to_string(i), {-9.0f + static_cast<float>(i) * 0.9f, 0, 0});
        // Gives twenty different masks, 17 for i = 0, 33 for i = 1 and so on, with bit 0 common to
        // all of them.
        a.areaMask = 1 | (1 << (i + 4));
        agents.push_back(&a);
    }
    Step();
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[NAV] Scene 'NavTest' uses more than 16 area masks"));
    // Four masks are over the limit of 16, but the warning comes once per scene and not once per
    // agent.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Agents whose own mask found no room must still be able to cross the plain floor.
    for (auto* a : agents) EXPECT_TRUE(a->SetDestination({0, 0, 5})) << a->Owner().name;
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

TEST_F(NavSceneTest, NavigationMadeByCodeAfterTheSceneLoadedIsBuiltInTheNextFrame) {
    // No LoadScene here: the floor is added to a scene that is already running, so nothing has
    // built a mesh yet and the agent starts off it.
    Floor(ActiveScene());
    PathAgent& agent = Agent("Walker", {0, 0, 0});
    EXPECT_FALSE(agent.IsOnNavMesh());
    Step();
    EXPECT_TRUE(World().IsBuilt());
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({5, 0, 5}));
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

TEST_F(NavSceneTest, BuildingAgainTakesTheAgentsAndObstaclesAlong) {
    LoadScene([](Scene& s) { Floor(s); });
    PathAgent& agent = Agent("Walker", {-5, 0, 0});
    NavMeshObstacle& tower = Obstacle("Tower", {0, 1, 0}, {2, 2, 2});
    StepUntilUpToDate();
    ASSERT_TRUE(tower.IsCarving());
    // Spans x = 10 to 30 with its top at y = 0, so it joins the floor's east edge without a gap or
    // step.
    Block(ActiveScene(), "Annex", {20, -0.25f, 0}, {20, 0.5f, 20});
    ASSERT_TRUE(World().Build(ActiveScene()));
    EXPECT_TRUE(agent.IsOnNavMesh());
    // The new mesh starts without the tower's cut, so carving has to be waited for a second time.
    StepUntilUpToDate();
    EXPECT_TRUE(tower.IsCarving());
    // Lies on the annex, behind the tower: the agent can only get there if the rebuilt mesh joins
    // both floors and the agent was carried over to it.
    ASSERT_TRUE(agent.SetDestination({25, 0, 0}));
    EXPECT_TRUE(StepUntil([&] { return !agent.HasPath() && !agent.PathPending(); }, 900));
    EXPECT_LT(FlatDistance(Position(agent), {25, 0, 0}), 0.1f);
}

}  // namespace
}  // namespace hb::test
