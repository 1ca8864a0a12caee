// The hooves as a player hears them in the real scenes: ridden along the dirt paths the
// courses and the village lay on their fields they are heard on dust, and on grass away
// from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

class HoofGroundTest : public LevelSceneFixture {
protected:
    HoofGroundTest() { Log::SetLevel(LogLevel::Debug); }
    ~HoofGroundTest() override { Log::SetLevel(LogLevel::Info); }

    // Footfalls heard since the log was cleared on each ground.
    int Heard(const std::string& ground) {
        int n = 0;
        for (const LogLine& line : log.Lines())
            if (line.text.rfind("[HOOVES] ", 0) == 0 && line.text.find(" on " + ground + ",") != std::string::npos) ++n;
        return n;
    }
};

struct GroundCase {
    const char* scene;
    const char* what;
    std::vector<Vector3> approach;  // ridden first, not listened to
    Vector3 listenTo;               // ridden to while the hooves are counted
    const char* ground;
};

TEST_F(HoofGroundTest, TheCoursesPathsAreHeardAsDustAndTheirFieldsAsGrass) {
    // Level01's first path runs from its start (0, -77) straight to the first gate (0, -35);
    // the race's track leaves its start round the oval towards the first gate.
    const GroundCase cases[] = {
        {"Level01", "along the first path", {}, {0, 0, -40}, "dust"},
        {"Level01", "beside the first path", {{16, 0, -74}}, {16, 0, -48}, "grass"},
        {"HorseRace", "along the track", {}, {22, 0, -50}, "dust"},
        // The village's lane from the start (0, -24) up to the green.
        {"OpenWorld", "along the lane to the green", {}, {-1.7f, 0, -4}, "dust"},
        // The green, a sandy oval 20 m by 18 m round (-2, 0), away from the lanes across it.
        {"OpenWorld", "across the green", {{-1.7f, 0, -10}}, {3.5f, 0, -6}, "dust"},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.what);
        Open(c.scene);
        Frames(10);
        ASSERT_NE(HorseRider::Current(), nullptr);
        for (const Vector3& point : c.approach) ASSERT_TRUE(RideTo(point, 2.0f));
        log.Clear();
        ASSERT_TRUE(RideTo(c.listenTo, 1.0f));
        ReleaseAll();
        Frames(1);
        const int heard = Heard("grass") + Heard("dust") + Heard("wood") + Heard("stone");
        EXPECT_GT(heard, 4);
        EXPECT_EQ(Heard(c.ground), heard);
    }
}

}  // namespace
}  // namespace hb::test
