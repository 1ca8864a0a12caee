/*
 * Exercises the navigation world as a whole: area masks, partial paths, ray casts, point sampling,
 * random points, repeatable results and mesh builds that fail. Each test loads a small scene,
 * whose mesh is built during the load, and then either queries the world directly or sends agents
 * across it and steps the engine. The expected positions follow from the floor's half width of 10
 * m, less the agent radius rounded up to whole cells. The build failures at the end come from a
 * table of scenes and the reasons they must log.
 */
#include <ostream>
#include "engine/nav/NavMeshWorld.h"

#include <cstring>
#include <ostream>
#include <vector>

#include "engine/base/Random.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/support/AllocationCounter.h"

namespace hb::test {
namespace {

class NavMeshWorldTest : public NavFixture {};

// A floor split by a flyers-only strip across it at z = 0, 2 m deep.
void StripScene(Scene& s) {
    Floor(s);
    // The strip covers z from -1 to 1 over the floor's full width, so a walker cannot go round it.
    // Its top is at y = 0.01, just above the floor.
    Block(s, "Strip", {0, 0.0f, 0}, {20, 0.02f, 2}, NavArea::FlyersOnly);
}

TEST_F(NavMeshWorldTest, AreaMasksKeepAWalkerOffAFlyersOnlyStrip) {
    LoadScene(StripScene);
    PathAgent& walker = Agent("Walker", {0, 0, -6});
    walker.areaMask = k_WalkableNavAreas;
    // The flyer starts 3 m to the side, which keeps the two agents out of each other's way.
    PathAgent& flyer = Agent("Flyer", {3, 0, -6});
    flyer.areaMask = k_AllNavAreas;
    Step();
    ASSERT_TRUE(walker.SetDestination({0, 0, 6}));
    ASSERT_TRUE(flyer.SetDestination({3, 0, 6}));
    Step();
    EXPECT_EQ(walker.PathStatus(), NavPathStatus::PathPartial);
    EXPECT_LT(walker.PathEndPosition().z, -0.99f);
    EXPECT_EQ(flyer.PathStatus(), NavPathStatus::PathComplete);
    // The furthest z over the whole walk is kept, not just the last one, so a walker that stepped
    // onto the strip and came back would still fail. The limit of -0.95 allows 5 cm past the
    // strip's edge at -1.
    float deepest = -10;
    for (int i = 0; i < 400; ++i) {
        Step();
        deepest = std::max(deepest, Position(walker).z);
    }
    EXPECT_LT(deepest, -0.95f);
    EXPECT_LT(FlatDistance(Position(flyer), {3, 0, 6}), 0.1f);
}

// Both walkers' partial paths end at the same point of the strip's edge; only one can stand
// on it, yet both arrive.
TEST_F(NavMeshWorldTest, TwoWalkersSentToTheSameUnreachableGoalBothArriveAtTheEdge) {
    LoadScene(StripScene);
    PathAgent& left = Agent("Left", {-0.6f, 0, -6});
    PathAgent& right = Agent("Right", {0.6f, 0, -6});
    for (PathAgent* walker : {&left, &right}) walker->areaMask = k_WalkableNavAreas;
    Step();
    for (PathAgent* walker : {&left, &right}) ASSERT_TRUE(walker->SetDestination({0, 0, 6}));
    // Having no path could also mean that none has been planned yet, so the wait asks for nothing
    // pending as well.
    ASSERT_TRUE(StepUntil([&] { return !left.HasPath() && !right.HasPath() && !left.PathPending() && !right.PathPending(); }, 600));
    for (PathAgent* walker : {&left, &right}) {
        SCOPED_TRACE(walker->Owner().name);
        EXPECT_EQ(walker->PathStatus(), NavPathStatus::PathPartial);
        EXPECT_LT(Position(*walker).z, -0.95f);
        // At the end, or against the one that stands on it.
        EXPECT_LT(FlatDistance(Position(*walker), walker->PathEndPosition()), 4 * walker->radius);
    }
}

// Goals across the strip are out of a walker's reach: every plan is a partial path whose
// end is moved to the reachable point nearest to the goal, which plans a second time.
TEST_F(NavMeshWorldTest, WarmFramesPlanningPartialPathsAllocateNothing) {
    LoadScene(StripScene);
    std::vector<PathAgent*> walkers;
    for (int i = 0; i < 6; ++i) {
        walkers.push_back(&Agent("Walker" + std::to_string(i), {-5.0f + 2.0f * static_cast<float>(i), 0, -6}));
        walkers.back()->areaMask = k_WalkableNavAreas;
    }
    Step();
    auto sendAcross = [&](int round) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            // Spreads the goals over x = -8 to 8 and z = 2 to 5, all beyond the strip. Round 10
            // sends walker 2 to x = -8 + 56 % 17 = -3, z = 4. As 5 and 17 share no factor, a
            // walker's x changes every round, which forces a fresh plan.
            const float x = -8.0f + static_cast<float>((round * 5 + static_cast<int>(i) * 3) % 17);
            ASSERT_TRUE(walkers[i]->SetDestination({x, 0, 2.0f + static_cast<float>(round % 4)}));
        }
    };
    // Warm-up: these ten rounds let buffers grow to their working size, and nothing is counted.
    // The world is stepped directly, here and below, so that the rest of the engine's frame stays
    // out of the measurement.
    for (int round = 0; round < 10; ++round) {
        sendAcross(round);
        for (int i = 0; i < 3; ++i) World().Step(1.0f / 60.0f);
    }
    int partial = 0;
    uint64_t allocations = 0;
    for (int round = 10; round < 40; ++round) {
        sendAcross(round);
        // Created after the goals are sent, so only allocations made while the world steps are
        // counted.
        AllocationCounter counter;
        for (int i = 0; i < 3; ++i) World().Step(1.0f / 60.0f);
        allocations += counter.Count();
        for (const PathAgent* walker : walkers) partial += walker->PathStatus() == NavPathStatus::PathPartial ? 1 : 0;
    }
    // Every walker must have planned a partial path in each of the 30 measured rounds, 180 in all.
    // Without this check, zero allocations could simply mean that no planning took place.
    EXPECT_EQ(partial, 30 * 6);
    EXPECT_EQ(allocations, 0u);
}

TEST_F(NavMeshWorldTest, TheTraceHitsAWallAndMissesInTheOpen) {
    LoadScene([](Scene& s) {
        Floor(s);
        Block(s, "Wall", {0, 1, 0}, {20, 2, 1});
    });
    NavMeshHit hit;
    EXPECT_TRUE(World().Raycast({0, 0, -6}, {0, 0, 6}, hit));
    EXPECT_TRUE(hit.hit);
    // The mesh keeps the agents' radius (0.5 m, rounded up to whole cells) from the wall.
    EXPECT_NEAR(hit.position.z, -1.1f, 0.3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    EXPECT_NEAR(hit.distance, 4.9f, 0.3f);

    EXPECT_FALSE(World().Raycast({-6, 0, -6}, {6, 0, -4}, hit));
    EXPECT_FALSE(hit.hit);
    // A trace that meets nothing still fills in the hit: its position is the end of the trace.
    EXPECT_LT(FlatDistance(hit.position, {6, 0, -4}), 1e-3f);
}

TEST_F(NavMeshWorldTest, TheTraceKeepsToTheAreaMask) {
    LoadScene(StripScene);
    NavMeshHit hit;
    EXPECT_TRUE(World().Raycast({0, 0, -6}, {0, 0, 6}, hit, k_WalkableNavAreas));
    EXPECT_FALSE(World().Raycast({0, 0, -6}, {0, 0, 6}, hit, k_AllNavAreas));
}

TEST_F(NavMeshWorldTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    LoadScene([](Scene& s) { Floor(s); });
    NavMeshHit hit;
    ASSERT_TRUE(World().SamplePosition({2, 1, 3}, hit, 2.0f));
    EXPECT_LT(FlatDistance(hit.position, {2, 0, 3}), 1e-3f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_TRUE(World().SamplePosition({10.5f, 0, 0}, hit, 2.0f));
    // The floor ends at x = 10 and the mesh about 0.6 m before that, at 9.4. That is 1.1 m from
    // the query at 10.5 and within its reach of 2 m, but 4.6 m from the query at 14.
    EXPECT_NEAR(hit.position.x, 9.4f, 0.3f);
    EXPECT_FALSE(World().SamplePosition({14, 0, 0}, hit, 2.0f));
    // Height counts as well: the point is above the middle of the floor, but 5 m up.
    EXPECT_FALSE(World().SamplePosition({0, 5, 0}, hit, 2.0f));
}

TEST_F(NavMeshWorldTest, RandomPointsComeFromTheEngineSeededGenerator) {
    LoadScene([](Scene& s) { Floor(s); });
    auto draw = [&] {
        // Seeding inside the lambda starts both draws from the same generator state, so they must
        // agree point for point.
        Random::InitState(42);
        std::vector<Vector3> points;
        for (int i = 0; i < 8; ++i) {
            NavMeshHit hit;
            EXPECT_TRUE(World().RandomPoint(hit));
            EXPECT_LE(std::abs(hit.position.x), 9.6f);
            EXPECT_LE(std::abs(hit.position.z), 9.6f);
            points.push_back(hit.position);
        }
        return points;
    };
    const auto first = draw();
    EXPECT_EQ(draw(), first);
    // Guards against a generator that returns the same point each time, which would pass the
    // comparison above.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(NavMeshWorldTest, TheSameSeedAndScriptGiveTheSameAgentPositionsBitForBit) {
    auto run = [this](const std::string& sceneName) {
        // Seeded before the load, so that whatever the load or the run draws starts from the same
        // state both times.
        Random::InitState(7);
        LoadScene(
            [](Scene& s) {
                Floor(s, 30, 30);
                Block(s, "Rock", {2, 1, 1}, {3, 2, 2});
            },
            sceneName);
        std::vector<PathAgent*> crowd;
        for (int i = 0; i < 12; ++i)
            crowd.push_back(&Agent("A" + std::to_string(i), {-12.0f + 2.0f * static_cast<float>(i % 6), 0,
                                                              -10.0f + 2.0f * static_cast<float>(i / 6)}));
        Step();
        for (int frame = 0; frame < 1000; ++frame) {
            // New random goals are set at frames 0, 200, 400, 600 and 800. The tower at frame 300
            // changes the mesh while agents are under way, so carving and replanning have to be
            // repeatable too.
            if (frame % 200 == 0) {
                for (PathAgent* a : crowd) {
                    NavMeshHit hit;
                    if (World().RandomPoint(hit)) a->SetDestination(hit.position);
                }
            }
            if (frame == 300) Obstacle("Tower", {-3, 1, 3}, {2, 2, 2});
            Step();
        }
        std::vector<float> state;
        for (PathAgent* a : crowd) {
            const Vector3 p = Position(*a), v = a->Velocity();
            // Six floats for each of the 12 agents, 72 in all. Velocity is included because a
            // difference can show there before it shows in the position.
            state.insert(state.end(), {p.x, p.y, p.z, v.x, v.y, v.z});
        }
        return state;
    };
    const auto first = run("First");
    const auto second = run("Second");
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0 and -0 count as different, and there is
    // no tolerance.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST_F(NavMeshWorldTest, TheSameSceneGivesTheSameMesh) {
    auto build = [this](const std::string& sceneName) {
        LoadScene(
            [](Scene& s) {
                Floor(s);
                Block(s, "Rock", {2, 1, 1}, {3, 2, 2});
            },
            sceneName);
        std::vector<Vector3> corners;
        std::vector<NavArea> areas;
        World().CollectTriangles(corners, areas);
        return corners;
    };
    const auto first = build("One");
    // Two empty meshes would also be equal, so the first one must hold triangles.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(build("Two"), first);
}

// `build` fills the scene and `reason` is only the middle part of the logged message; the test
// adds the fixed text around it.
struct FailedBuild {
    const char* name;
    std::function<void(Scene&)> build;
    const char* reason;
};
std::ostream& operator<<(std::ostream& out, const FailedBuild& c) { return out << c.name; }

class NavMeshBuildFailureTest : public NavFixture, public ::testing::WithParamInterface<FailedBuild> {};

TEST_P(NavMeshBuildFailureTest, LogsWhyNamesTheSceneAndLeavesAgentsOffTheMesh) {
    const FailedBuild& c = GetParam();
    // The scene itself must load: LoadScene asserts it. A failed mesh build costs only the
    // navigation, and the calls below must answer false rather than fail.
    LoadScene(
        [&](Scene& s) {
            c.build(s);
            s.CreateObject("Walker").AddComponent<PathAgent>();
        },
        "Broken");
    PathAgent* agent = engine.FindComponent<PathAgent>();
    ASSERT_NE(agent, nullptr);
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("[NAV] Cannot build the navigation mesh of scene 'Broken': ") +
                                                  c.reason + ". Its agents stay off the mesh."))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_FALSE(World().IsBuilt());
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    NavMeshHit hit;
    EXPECT_FALSE(World().SamplePosition({0, 0, 0}, hit, 5));
    EXPECT_FALSE(World().RandomPoint(hit));
    // An obstacle placed while there is no mesh has nothing to carve; the frames after it must
    // still run.
    Obstacle("Tower", {0, 1, 0}, {1, 2, 1});
    Step(3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBuildFailureTest,
    ::testing::Values(FailedBuild{"NoGeometry", [](Scene& s) { Settings(s); }, "no walkable geometry"},
                      FailedBuild{"OnlyBlocking",
                                  [](Scene& s) { Block(s, "Wall", {0, 1, 0}, {5, 2, 1}, NavArea::NotWalkable); },
                                  "no walkable geometry"},
                      FailedBuild{"SteepTopThinSides",
                                  [](Scene& s) {
                                      SceneObject& ramp = Block(s, "Ramp", {0, 0, 0}, {10, 0.5f, 10});
                                      // At 60 degrees the large top face is too steep to walk on.
                                      // One 0.5 m side now slopes by only 30 degrees, so walkable
                                      // geometry does exist, but it is too narrow once the agent's
                                      // radius is taken off. That is why this reason differs from
                                      // the two cases above.
                                      ramp.GetTransform().SetEulerAngles({60, 0, 0});
                                  },
                                  "no walkable surface is left after the agent's radius, height and climb"},
                      FailedBuild{"BadCellSize",
                                  [](Scene& s) {
                                      Floor(s);
                                      // A value set from code gets past the checks made on content
                                      // files, so the build has to refuse it.
                                      Settings(s).cellSize = 0;
                                  },
                                  "cellSize is 0: it must be from 0.1 to 10 metres"},
                      FailedBuild{"MoreTilesThanAMeshHolds", [](Scene& s) { Floor(s, 2000, 2000); },
                                  "the walkable geometry spans 139 by 139 tiles (48 cells of 0.3 m), more than the 4096 "
                                  "a mesh holds: raise cellSize or tileSize"},
                      FailedBuild{"TooSmallForTheAgent",
                                  [](Scene& s) {
                                      // A ledge 0.6 m wide has no point further than 0.3 m from an
                                      // edge, far less than the agent radius of 1 m.
                                      Block(s, "Ledge", {0, 0, 0}, {0.6f, 0.5f, 0.6f});
                                      Settings(s).agentRadius = 1.0f;
                                  },
                                  "no walkable surface is left after the agent's radius, height and climb"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hb::test
