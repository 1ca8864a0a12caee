// Every checkpoint level of the campaign can be ridden through in time, on the real scene:
// the autopilot rides gate to gate as a steady rider would and must finish with a good
// margin on the clock (the courses get longer and the margin smaller level by level).
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/Thing.h"
#include "game/levels/ThingMonitor.h"
#include "tests/game/levels/LevelSceneFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

struct Course {
    const char* name;  // the scene
    int gates;
    float share;  // most of the clock a gate-to-gate ride may use
};

std::ostream& operator<<(std::ostream& out, const Course& course) { return out << course.name; }

class LevelCoursesTest : public LevelSceneFixture, public ::testing::WithParamInterface<Course> {};

TEST_P(LevelCoursesTest, CanBeRiddenGateToGateWellInsideTheClock) {
    const Course course = GetParam();
    Open(course.name);
    Frames(2);
    auto* monitor = engine.FindComponent<ThingMonitor>();
    ASSERT_NE(monitor, nullptr);
    auto* set = monitor->Set.Get();
    ASSERT_EQ(static_cast<int>(set->Items.size()), course.gates);
    for (int gate = 1; gate <= course.gates; ++gate) {
        const std::string path = "Course/Checkpoint" + std::to_string(gate);
        ASSERT_TRUE(RideThrough(path, 60)) << "stuck before " << path;
    }
    const float taken = Time::TimeSinceSceneLoad();
    RecordProperty("seconds", std::to_string(taken));
    EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Win);
    EXPECT_LE(taken, monitor->levelTime * course.share);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelCoursesTest,
                         ::testing::Values(Course{"Level01", 5, 0.6f}, Course{"Level02", 6, 0.7f}, Course{"Level03", 7, 0.75f},
                                           Course{"Level04", 8, 0.8f}, Course{"Level05", 9, 0.85f}),
                         CaseName());

}  // namespace
}  // namespace hb::test
