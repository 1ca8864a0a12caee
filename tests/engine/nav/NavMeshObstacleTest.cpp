/*
 * Checks that obstacles placed at run time cut the navigation mesh and that the mesh closes again
 * once they are gone. A test loads a floor, places obstacles through the fixture and steps until
 * the tile cache is up to date, because carving is spread over frames. It then reads the result
 * from the obstacle's carving flag, from point samples on the mesh and from an agent's path
 * status. The parameterised test at the end covers sizes that are refused outright.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <limits>
#include <vector>

#include "tests/engine/nav/NavFixture.h"

namespace hb::test {
namespace {

class NavMeshObstacleTest : public NavFixture {
protected:
    // Five boxes across the whole floor at z = 0.
    std::vector<NavMeshObstacle*> Wall() {
        // The boxes are 4 m wide and centred at x = -8, -4, 0, 4 and 8, so they touch and cover
        // the floor from -10 to 10 without a gap.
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
    // An up-to-date mesh does not mean the agent has planned on it yet, so its new path is waited
    // for separately.
    ASSERT_TRUE(StepUntil([&] { return !agent.PathPending(); }));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathPartial);
    // The reachable point nearest to the goal: just short of the wall, in front of it.
    const Vector3 end = agent.PathEndPosition();
    EXPECT_LT(end.z, -0.5f);
    EXPECT_GT(end.z, -2.0f);
    EXPECT_NEAR(end.x, 0.0f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 600));
    // Detour's avoidance brakes in front of the wall: it stops within its radius of the end.
    EXPECT_LT(FlatDistance(Position(agent), end), agent.radius);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathPartial);

    // The middle box covers x from -2 to 2, so switching off its object opens a gap 4 m wide
    // straight ahead of the agent. The agent gets no new SetDestination: it has to replan to the
    // old goal by itself, even though it had already stopped.
    wall[2]->Owner().SetActive(false);
    StepUntilUpToDate();
    ASSERT_TRUE(StepUntil([&] { return !agent.PathPending(); }));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathComplete);
    EXPECT_NEAR(agent.PathEndPosition().z, goal.z, 0.1f);
    EXPECT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 600));
    EXPECT_LT(FlatDistance(Position(agent), goal), 0.2f);
}

TEST_F(NavMeshObstacleTest, RequestsBeyondWhatTheCacheTakesInOneFrameWaitAndAllCarve) {
    LoadScene([](Scene& s) { Floor(s, 40, 40); });
    std::vector<NavMeshObstacle*> towers;
    // A grid of ten by ten, 3.6 m apart: i = 37 is column 7, row 3, at x = 7.2, z = -7.2.
    for (int i = 0; i < 100; ++i)
        towers.push_back(&Obstacle("Tower" + std::to_string(i),
                                   {-18.0f + 3.6f * static_cast<float>(i % 10), 1, -18.0f + 3.6f * static_cast<float>(i / 10)},
                                   {1, 2, 1}, NavObstacleShape::Cylinder));
    Step();
    int carving = 0;
    for (auto* t : towers) carving += t->IsCarving() ? 1 : 0;
    // Proves that the single step really left requests waiting; otherwise the rest of the test
    // would not exercise the queue.
    EXPECT_LT(carving, 100);
    StepUntilUpToDate();
    for (auto* t : towers) EXPECT_TRUE(t->IsCarving()) << t->Owner().name;
    NavMeshHit hit;
    EXPECT_FALSE(World().SamplePosition({-18, 0, -18}, hit, 0.3f));
}

TEST_F(NavMeshObstacleTest, ABoxLongerThanEightTilesStillCarvesItsWholeLength) {
    LoadScene([](Scene& s) {
        Floor(s, 20, 50);
        Settings(s).tileSize = 16;  // 4.8 m tiles: the wall spans eleven
    });
    // At 52 m the wall overhangs the 50 m floor by 1 m at both ends, so no path leads round it and
    // the walker's plan below can only be partial.
    Obstacle("Wall", {0, 1, 0}, {1, 2, 52}, NavObstacleShape::Box, 0);
    StepUntilUpToDate();
    NavMeshHit hit;
    for (float z = -22; z <= 22; z += 2) {
        SCOPED_TRACE(z);
        EXPECT_FALSE(World().SamplePosition({0, 0, z}, hit, 0.3f));
    }
    PathAgent& agent = Agent("Walker", {-5, 0, 10});
    Step();
    ASSERT_TRUE(agent.SetDestination({5, 0, 10}));
    Step();
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathPartial);
}

TEST_F(NavMeshObstacleTest, ABoxTurnsWithItsObjectAboutY) {
    LoadScene([](Scene& s) { Floor(s); });
    // Long along its own x axis, which a turn of 30 degrees takes towards -z.
    Obstacle("Fence", {0, 1, 0}, {10, 2, 0.4f}, NavObstacleShape::Box, 30);
    StepUntilUpToDate();
    NavMeshHit hit;
    // Both points lie 3 m from the centre. The turned axis runs along (0.87, -0.5), so this one is
    // on the fence, while its mirror image is about 2.6 m away from it. A turn in the wrong
    // direction would swap the two answers.
    EXPECT_FALSE(World().SamplePosition({2.6f, 0, -1.5f}, hit, 0.3f));
    EXPECT_TRUE(World().SamplePosition({2.6f, 0, 1.5f}, hit, 0.3f));
}

TEST_F(NavMeshObstacleTest, ADestroyedObstacleGivesTheMeshBack) {
    LoadScene([](Scene& s) {
        Floor(s, 20, 4);
    });
    PathAgent& agent = Agent("Walker", {-8, 0, 0});
    // The gate is 6 m deep on a floor only 4 m deep, so it closes the whole passage.
    NavMeshObstacle& gate = Obstacle("Gate", {0, 1, 0}, {1, 2, 6});
    StepUntilUpToDate();
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    Step();
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathPartial);
    engine.Destroy(&gate.Owner());
    // StepUntilUpToDate does not step at all if the cache already counts as up to date, so one
    // frame is run first for the destruction to reach it.
    Step();
    StepUntilUpToDate();
    ASSERT_TRUE(StepUntil([&] { return !agent.PathPending(); }));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::PathComplete);
}

TEST_F(NavMeshObstacleTest, AnObstacleSwitchedOffBeforeItsRequestWentOutCarvesNothing) {
    LoadScene([](Scene& s) { Floor(s); });
    NavMeshObstacle& tower = Obstacle("Tower", {0, 1, 0}, {2, 2, 2});
    // No frame has run since the tower was placed, so its carve request is still unsent at this
    // point.
    tower.SetEnabled(false);
    StepUntilUpToDate();
    EXPECT_FALSE(tower.IsCarving());
    NavMeshHit hit;
    EXPECT_TRUE(World().SamplePosition({0, 0, 0}, hit, 0.3f));
}

struct UncarvableSize {
    const char* name;
    Vector3 size;
};
// GoogleTest prints a parameter through this operator in its messages; without it the struct would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const UncarvableSize& c) { return out << c.name; }

class NavObstacleSizeTest : public NavFixture, public ::testing::WithParamInterface<UncarvableSize> {};

// Sizes no mesh can carve (one would take billions of pieces, or its size is endless) are
// refused with a reason; the mesh stays whole and a tower placed next still carves.
TEST_P(NavObstacleSizeTest, AnObstacleTooLargeToCarveIsRefusedAndTheMeshStaysWhole) {
    LoadScene([](Scene& s) { Floor(s); });
    NavMeshObstacle& huge = Obstacle("Huge", {0, 1, 0}, GetParam().size);
    StepUntilUpToDate();
    EXPECT_FALSE(huge.IsCarving());
    // 'NavTest' is the default scene name of LoadScene, so the expected text depends on that
    // default.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[NAV] Scene 'NavTest': 'Huge' is larger than the 256 obstacle pieces the "
                                              "scene has room for: it does not carve the mesh"));
    NavMeshHit hit;
    EXPECT_TRUE(World().SamplePosition({0, 0, 0}, hit, 0.3f));
    NavMeshObstacle& tower = Obstacle("Tower", {5, 1, 5}, {2, 2, 2});
    StepUntilUpToDate();
    EXPECT_TRUE(tower.IsCarving());
    EXPECT_FALSE(World().SamplePosition({5, 0, 5}, hit, 0.3f));
}

// Two finite sizes and one that is infinite along a single axis. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NavObstacleSizeTest,
    ::testing::Values(UncarvableSize{"TenThousandKilometres", {1e7f, 2, 1e7f}}, UncarvableSize{"Vast", {1e30f, 2, 1e30f}},
                      UncarvableSize{"Endless", {std::numeric_limits<float>::infinity(), 2, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hb::test
