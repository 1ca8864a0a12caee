// The ghost of a level's best ride on the real scenes: it rides the recorded line without
// being noticed by anything of the level, looks like a ghost, shows the gap at each
// checkpoint, and is not there when the switch is off. Each run is recorded, and kept as the
// best ride only when it beats the stored one.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Time.h"
#include "engine/services/Preferences.h"
#include "engine/ui/TextLabel.h"
#include "game/data/GlobalDefines.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/RaceFinish.h"
#include "game/levels/RideGhost.h"
#include "game/levels/RideRecorder.h"
#include "game/replay/BestRide.h"
#include "game/replay/RecordingFile.h"
#include "tests/game/levels/LevelSceneFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

struct GapCase {
    const char* name;
    float seconds;
    const char* text;
    friend std::ostream& operator<<(std::ostream& out, const GapCase& c) { return out << c.name; }
};

const GapCase kGaps[] = {
    {"Level", 0, "0.0 s"},
    {"LevelToATenth", 0.04f, "0.0 s"},
    {"LevelToATenthAhead", -0.04f, "0.0 s"},
    {"Behind", 1.3f, "+1.3 s"},
    {"Ahead", -0.4f, "\u22120.4 s"},
    {"RoundsUp", 1.26f, "+1.3 s"},
    {"RoundsDown", 1.24f, "+1.2 s"},
    {"HalfATenthBehindRoundsAway", 0.25f, "+0.3 s"},
    {"HalfATenthAheadRoundsAway", -0.25f, "\u22120.3 s"},
    {"ATenthAhead", -0.06f, "\u22120.1 s"},
    {"WholeSeconds", 12, "+12.0 s"},
    {"AMinuteAndMore", -75.55f, "\u221275.6 s"},
};

class RideGhostGapTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(RideGhostGapTest, IsTenthsOfASecondWithItsSign) {
    EXPECT_EQ(RideGhost::FormatGap(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(EveryGap, RideGhostGapTest, ::testing::ValuesIn(kGaps), CaseName());

class RideGhostTest : public LevelSceneFixture {
protected:
    Vector3 At(const std::string& path) {
        const SceneObject* o = ActiveScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetTransform().Position() : Vector3{0};
    }
    std::string Text(const std::string& path) {
        const SceneObject* o = ActiveScene().Find(path);
        const TextLabel* label = o ? o->GetComponent<TextLabel>() : nullptr;
        return label ? label->text : "(no label " + path + ")";
    }
    SceneObject* Ghost() {
        const RideGhost* ghost = engine.FindComponent<RideGhost>();
        return ghost ? ghost->Ghost() : nullptr;
    }

    // A best ride for `level` that gallops straight through each of `places` in turn at
    // 12 m/s, from the horse's start, with a checkpoint time at each gate.
    RideRecording RideThroughAll(const std::vector<std::string>& places) {
        RideRecording ride;
        ride.stars = 3;
        Vector3 from = HorseRider::Current()->GetTransform().Position();
        float clock = 0;
        for (const std::string& place : places) {
            const Vector3 to = At(place) * Vector3{1, 0, 1} + Vector3{0, from.y, 0};
            const float seconds = math::Magnitude(to - from) / 12.0f;
            for (; clock < seconds; clock += 1 / RideRecording::k_SampleRate) {
                const Vector3 at = math::Lerp(from, to, clock / seconds);
                const Vector3 way = to - from;
                ride.samples.push_back({at, math::kRad2Deg * std::atan2(way.x, way.z), Gait::Gallop});
            }
            clock -= seconds;
            ride.seconds += seconds;
            if (place.find("Checkpoint") != std::string::npos) ride.checkpointSeconds.push_back(ride.seconds);
            from = to;
        }
        return ride;
    }
    static void Store(const std::string& level, const RideRecording& ride) {
        SaveRecording(RecordingPath("ride", level), {"ride", level, RideRecording::k_Version, ride.Encode()});
    }
};

TEST_F(RideGhostTest, TheGhostRidesThroughEveryGateAndStarWithoutTakingOne) {
    Open("Level01");
    Frames(1);
    const std::vector<std::string> places = {"Course/Checkpoint1", "Course/Star1",       "Course/Checkpoint2",
                                             "Course/Star2",       "Course/Checkpoint3", "Course/Checkpoint4",
                                             "Course/Star3",       "Course/Checkpoint5"};
    const RideRecording ride = RideThroughAll(places);
    Store("Level01", ride);
    Open("Level01");
    Frames(1);
    SceneObject* ghost = Ghost();
    ASSERT_NE(ghost, nullptr);

    // Nothing of it can be touched, and it reads as a ghost: see-through, casting no shadow.
    std::vector<CollisionShape*> shapes;
    ghost->GetComponentsInChildren(shapes, true);
    std::vector<PhysicsBody*> bodies;
    ghost->GetComponentsInChildren(bodies, true);
    EXPECT_TRUE(shapes.empty());
    EXPECT_TRUE(bodies.empty());
    std::vector<Renderer*> renderers;
    ghost->GetComponentsInChildren(renderers);
    ASSERT_GT(renderers.size(), 10u);
    for (Renderer* renderer : renderers) {
        EXPECT_FALSE(renderer->castShadows);
        for (Material* look : renderer->SharedMaterials()) EXPECT_TRUE(look->IsTransparent());
    }

    // The player stands at the start while the ghost rides the whole course.
    std::vector<std::string> reached;
    for (int frame = 0; frame < static_cast<int>((ride.seconds + 2) / kFrame); ++frame) {
        Frames(1);
        for (const std::string& place : places) {
            Vector3 apart = ghost->GetTransform().Position() - At(place);
            apart.y = 0;
            if (math::Magnitude(apart) < 0.5f && (reached.empty() || reached.back() != place)) reached.push_back(place);
        }
    }
    EXPECT_EQ(reached, places);
    for (const std::string& place : places) EXPECT_TRUE(ActiveScene().Find(place)->ActiveSelf()) << place;
    EXPECT_EQ(Text("Hud/Checkpoints"), "5");
    EXPECT_EQ(Text("Hud/Stars"), "3");
    EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Intro);
    // Its ride over, it stands at the finish.
    Vector3 apart = ghost->GetTransform().Position() - At("Course/Checkpoint5");
    apart.y = 0;
    EXPECT_LT(math::Magnitude(apart), 0.7f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The recorder's samples are where the horse was at each twentieth of a second of the level
// clock, between the frames around it, with the pace it had.
TEST_F(RideGhostTest, TheRecorderSamplesTheHorseTwentyTimesASecond) {
    Open("Level01");
    struct Seen {
        float at;
        Vector3 position;
        float heading;
        Gait gait;
    };
    std::vector<Seen> seen;
    Frames(static_cast<int>(3.6f / kFrame));
    Hold("W");
    for (int frame = 0; frame < static_cast<int>(4 / kFrame); ++frame) {
        if (frame == 150) Hold("D");
        Frames(1);
        const HorseRider* horse = HorseRider::Current();
        seen.push_back(
            {Time::TimeSinceSceneLoad(), horse->GetTransform().Position(), horse->Heading(), horse->CurrentGait()});
    }
    const RideRecording& ride = engine.FindComponent<RideRecorder>()->Ride();
    EXPECT_EQ(ride.samples.size(), static_cast<size_t>(std::floor(seen.back().at * RideRecording::k_SampleRate)) + 1);
    int checked = 0;
    for (size_t k = 0; k < ride.samples.size(); ++k) {
        const float at = static_cast<float>(k) / RideRecording::k_SampleRate;
        for (size_t i = 1; i < seen.size(); ++i) {
            if (seen[i - 1].at > at || seen[i].at < at) continue;
            SCOPED_TRACE(::testing::Message() << "sample " << k << " at " << at << " s");
            const float t = (at - seen[i - 1].at) / (seen[i].at - seen[i - 1].at);
            const Vector3 expected = math::Lerp(seen[i - 1].position, seen[i].position, t);
            EXPECT_LT(math::Magnitude(ride.samples[k].position - expected), 1e-3f);
            EXPECT_NEAR(
                math::DeltaAngle(ride.samples[k].yaw,
                                 seen[i - 1].heading + math::DeltaAngle(seen[i - 1].heading, seen[i].heading) * t),
                0.0f, 1e-2f);
            EXPECT_EQ(ride.samples[k].gait, (t < 0.5f ? seen[i - 1] : seen[i]).gait);
            ++checked;
            break;
        }
    }
    EXPECT_GT(checked, 75);
    EXPECT_NE(ride.samples.back().gait, Gait::Stand);
}

TEST_F(RideGhostTest, WithTheSwitchOffNoGhostRides) {
    Open("Level01");
    Frames(1);
    Store("Level01", RideThroughAll({"Course/Checkpoint1"}));
    Preferences::SetInt(GlobalDefines::KEY_GHOST, 0);
    Open("Level01");
    Frames(30);
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_EQ(ActiveScene().Find("Ghost"), nullptr);
    Preferences::SetInt(GlobalDefines::KEY_GHOST, 1);
    Open("Level01");
    Frames(1);
    EXPECT_NE(Ghost(), nullptr);
}

// Ridden twice as a player rides it: the first ride is kept as the best one; on the second
// the ghost rides it, and each gate shows how far behind the ghost the player is.
TEST_F(RideGhostTest, AWonRideBecomesTheGhostOfTheNextAndEachGateShowsTheGap) {
    const std::vector<std::string> route = {"Course/Checkpoint1", "Course/Star1",       "Course/Checkpoint2",
                                            "Course/Star2",       "Course/Checkpoint3", "Course/Checkpoint4",
                                            "Course/Checkpoint5"};
    Open("Level01");
    Frames(2);
    EXPECT_EQ(Ghost(), nullptr);
    for (const std::string& place : route) ASSERT_TRUE(RideThrough(place)) << place;
    ReleaseAll();
    Frames(2);
    ASSERT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Win);
    const float won = engine.FindComponent<RideRecorder>()->Ride().seconds;
    std::optional<RideRecording> best = BestRide::Load("Level01");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->stars, 2);
    EXPECT_FLOAT_EQ(best->seconds, won);
    ASSERT_EQ(best->checkpointSeconds.size(), 5u);
    EXPECT_LT(best->checkpointSeconds.back(), won + 0.01f);
    EXPECT_NEAR(static_cast<float>(best->samples.size()), won * RideRecording::k_SampleRate, 2);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, fmt::format("[REPLAY] A new best ride of Level01: 2 stars in {:.1f} s", won)));

    // The fly-over holds the horse for its first 3.5 s; the second ride sets off a second
    // after that.
    Open("Level01");
    Frames(static_cast<int>(4.5f / kFrame));
    ASSERT_NE(Ghost(), nullptr);
    EXPECT_EQ(Text("Hud/GhostGap"), "");
    ASSERT_TRUE(RideThrough("Course/Checkpoint1"));
    Frames(1);
    const std::string gap = Text("Hud/GhostGap");
    EXPECT_EQ(gap.substr(0, 1), "+") << gap;
    EXPECT_EQ(gap.substr(gap.size() - 2), " s") << gap;
    const float behind = std::stof(gap.substr(1));
    EXPECT_GT(behind, 0.5f);
    EXPECT_LT(behind, 2.0f);
    ReleaseAll();
    Frames(static_cast<int>(2.1f / kFrame));
    EXPECT_EQ(Text("Hud/GhostGap"), "") << "the gap shows for about two seconds";
}

TEST_F(RideGhostTest, TheRaceKeepsItsLapAsTheBestRide) {
    Open("HorseRace");
    Frames(2);
    for (int gate = 1; gate <= 10; ++gate) ASSERT_TRUE(RideThrough("Course/Checkpoint" + std::to_string(gate), 30));
    ReleaseAll();
    Frames(2);
    const RaceFinish* finish = engine.FindComponent<RaceFinish>();
    ASSERT_TRUE(finish->IsFinished());
    std::optional<RideRecording> best = BestRide::Load("HorseRace");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->stars, finish->LapStars());
    EXPECT_FLOAT_EQ(best->seconds, finish->LapSeconds());
    EXPECT_EQ(best->checkpointSeconds.size(), 10u);
    Open("HorseRace");
    Frames(1);
    EXPECT_NE(Ghost(), nullptr);
}

}  // namespace
}  // namespace hb::test
