// The tracks that move things: transform tweens, set locations and path agents.
#include <gtest/gtest.h>

#include "game/timeline/NavMeshAgentControl.h"
#include "game/timeline/SetLocation.h"
#include "game/timeline/TransformTween.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/game/timeline/TrackFixture.h"

namespace hb::test {
namespace {

// Builds the objects and clips for tween and location tests. Positions are round numbers along one
// axis where possible, so the expected share of the way can be read straight off a coordinate.
class PlacementTracksTest : public TrackFixture {
protected:
    Transform& Place(const std::string& name, Vector3 position, Vector3 euler = {0, 0, 0}) {
        Transform& t = Create(name).GetTransform();
        t.SetPosition(position);
        t.SetRotation(math::Euler(euler));
        return t;
    }
    // A null from means the tween has no start of its own and begins where the bound object
    // stands. The end is a reference because each tween here needs one.
    TransformTweenClip Tween(double start, double duration, Transform* from, Transform& to, TweenType type) {
        auto clip = ClipAt<TransformTweenClip>(start, duration);
        clip.templateBehaviour.startLocation = from;
        clip.templateBehaviour.endLocation = &to;
        clip.templateBehaviour.tweenType = type;
        return clip;
    }
};

TEST_F(PlacementTracksTest, TweenCurvesRunFromStartToEnd) {
    struct Case {
        const char* name;
        TweenType type;
        float at25;  // the share of the way covered a quarter of the way through
    };
    // The smooth step is 3t² − 2t³, which at t = 0.25 gives 0.1875 − 0.03125 = 0.15625. Over the 8
    // units between the two places that is x = 1.25, against 2 for the linear case.
    const Case cases[] = {
        {"linear", TweenType::Linear, 0.25f},
        {"harmonic", TweenType::Harmonic, 0.15625f},
        {"custom with both speeds 0 is a smooth step", TweenType::Custom, 0.15625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& a = Place("A", {0, 0, 0});
        Transform& b = Place("B", {8, 0, 0});
        // The mover starts off the line on purpose: y falling from 3 to 0 shows that a clip at
        // full weight leaves nothing of the old position.
        Transform& mover = Place("Mover", {3, 3, 3});
        director->tracks.clear();
        AddTrack<TransformTweenTrack>({Tween(0, 4, &a, b, c.type)}, &mover);
        ProcessAt(1);
        EXPECT_NEAR(mover.Position().x, 8 * c.at25, 1e-4f);
        EXPECT_NEAR(mover.Position().y, 0, 1e-5f);
        // The last instant of the clip must still count and land on the end itself.
        ProcessAt(4);
        EXPECT_NEAR(mover.Position().x, 8, 1e-4f);
        director->Stop();
    }
}

TEST_F(PlacementTracksTest, DecelerationLeavesFastAndArrivesFlat) {
    const Curve curve = TransformTweenBehaviour::CurveOf(TweenType::Deceleration, 0, 0);
    EXPECT_FLOAT_EQ(curve(0), 0);
    EXPECT_FLOAT_EQ(curve(1), 1);
    EXPECT_GT(curve(0.5f), 0.5f);
    // A straight line would still be 0.001 short here, ten times the tolerance, so only a curve
    // that flattens out towards 1 passes.
    EXPECT_NEAR(curve(0.999f), 1, 1e-4f);
}

TEST_F(PlacementTracksTest, ATweenWithoutAStartStartsWhereTheObjectStood) {
    Transform& b = Place("B", {10, 0, 0}, {0, 90, 0});
    Transform& mover = Place("Mover", {2, 0, 0});
    AddTrack<TransformTweenTrack>({Tween(0, 2, nullptr, b, TweenType::Linear)}, &mover);
    ProcessAt(1);
    // Halfway through the 2 s clip the mover is halfway from 2 to 10, so x is 6, and its turn is
    // half of 90 degrees.
    EXPECT_NEAR(mover.Position().x, 6, 1e-4f);
    EXPECT_NEAR(math::Angle(mover.Rotation(), math::Euler(0, 45, 0)), 0, 0.05f);
}

TEST_F(PlacementTracksTest, ALaterTweenWithoutAStartStartsWhereTheFirstLeftOff) {
    Transform& b = Place("B", {10, 0, 0});
    Transform& c = Place("C", {10, 0, 10});
    Transform& mover = Place("Mover", {0, 0, 0});
    AddTrack<TransformTweenTrack>({Tween(0, 2, nullptr, b, TweenType::Linear), Tween(3, 2, nullptr, c, TweenType::Linear)},
                                  &mover);
    // The head has to stop at the end of the first tween so that the mover really stands at x = 10
    // before the second clip takes its start from there.
    ProcessAt(2);
    ProcessAt(4);
    // One second into the second tween is halfway. Starting from (10, 0, 0) gives (10, 0, 5);
    // starting from the mover's first position would give x = 5 instead.
    EXPECT_NEAR(mover.Position().x, 10, 1e-4f);
    EXPECT_NEAR(mover.Position().z, 5, 1e-4f);
}

TEST_F(PlacementTracksTest, AZeroLengthTweenLogsAndLeavesTheObjectAlone) {
    Transform& b = Place("B", {10, 0, 0});
    Transform& mover = Place("Mover", {2, 0, 0});
    AddTrack<TransformTweenTrack>({Tween(0, 0, nullptr, b, TweenType::Linear)}, &mover);
    // With no length, 0 is the one moment the clip could act, and progress through it cannot be
    // worked out, so an error and an unmoved object are expected.
    ProcessAt(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A TransformTween cannot have a duration of zero."));
    EXPECT_NEAR(mover.Position().x, 2, 1e-5f);
}

TEST_F(PlacementTracksTest, RotationsThatCancelOutWarnAndReadAsNoTurn) {
    const Quaternion turn = math::Euler(0, 60, 0);
    Transform& a = Place("A", {0, 0, 0}, {0, 60, 0});
    Transform& mover = Place("Mover", {0, 0, 0});
    mover.SetRotation(-turn);  // the same turn, written the other way round
    // Start and end are the same place, so the tween's rotation is constant and only the blend
    // with the mover's own rotation can change the result.
    auto clip = Tween(0, 4, &a, a, TweenType::Linear);
    clip.easeIn = 2;  // half weight at 1 s: ½·turn + ½·(−turn) = 0
    clip.templateBehaviour.tweenPosition = false;
    AddTrack<TransformTweenTrack>({clip}, &mover);
    ProcessAt(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot normalize a quaternion with zero magnitude."));
    // The quaternion here is the identity, written with w first. The result must be no turn at
    // all, not the 60 degrees that both inputs stand for.
    EXPECT_NEAR(math::Angle(mover.Rotation(), Quaternion{1, 0, 0, 0}), 0, 1e-3f);
}

TEST_F(PlacementTracksTest, SetLocationPlacesOnlyAtFullWeightAndIgnoresEasing) {
    Transform& rider = Place("Rider", {5, 5, 5});
    // If the ease counted, the weight at 1 s would be 0 and the rider would not have moved by the
    // check at that time.
    auto clip = ClipAt<SetLocationClip>(1, 1, 0.5);  // the ease is not an option of this kind
    clip.templateBehaviour.position = {1, 2, 3};
    clip.templateBehaviour.eulerAngles = {0, 180, 0};
    AddTrack<SetLocationTrack>({clip}, &rider);
    ProcessAt(0.5);
    EXPECT_EQ(rider.Position(), (Vector3{5, 5, 5}));
    ProcessAt(1);
    EXPECT_NEAR(math::Distance(rider.Position(), Vector3{1, 2, 3}), 0, 1e-5f);
    EXPECT_NEAR(math::Angle(rider.Rotation(), math::Euler(0, 180, 0)), 0, 0.05f);
}

// Needs a walkable mesh, so it builds on NavFixture and makes its own director and track. The clip
// runs from 1 to 3 s and sends the villager to the well.
class AgentTrackTest : public NavFixture {
protected:
    void SetUp() override {
        LoadScene([](Scene& scene) { Floor(scene, 30, 30); });
        Step();  // the mesh is there from the next frame
        director = &Create("Stage").AddComponent<TimelineDirector>();
        agent = &Agent("Villager", {-5, 0, 0});
        target = &Create("Well").GetTransform();
        target->SetPosition({6, 0, 4});
        auto clip = ClipAt<NavMeshAgentControlClip>(1, 2);
        clip.templateBehaviour.destination = target;
        auto track = std::make_unique<NavMeshAgentControlTrack>();
        track->binding = agent;
        track->clips = {clip};
        // The director takes ownership, so track is empty after this line and the tests reach it
        // through director->tracks.
        director->tracks.emplace_back(std::move(track));
        Step();
    }
    TimelineDirector* director = nullptr;
    PathAgent* agent = nullptr;
    Transform* target = nullptr;
};

TEST_F(AgentTrackTest, AClipSendsTheAgentOncePerPlayback) {
    ASSERT_TRUE(agent->IsOnNavMesh());
    director->Play();
    Step(25);  // up to 0.5 s: the clip is not under the play head yet
    // A path may still be in the making after an order was given, so both a finished and a pending
    // path count as having been sent.
    EXPECT_FALSE(agent->HasPath() || agent->PathPending());
    // 65 frames in all are about 1.3 s, well inside the clip.
    Step(40);
    EXPECT_NEAR(math::Distance(agent->Destination(), Vector3{6, 0, 4}), 0, 0.3f);
    // Wiping the path makes a repeated order visible: the next 20 frames end near 1.7 s, still
    // before the clip's end at 3 s, and must leave the agent without one.
    agent->ResetPath();
    Step(20);  // still inside the clip: no second order
    EXPECT_FALSE(agent->HasPath() || agent->PathPending());
    // Stopping ends the playback, so the once-only rule starts afresh and the jump to 2 s, inside
    // the clip, must give the order again.
    director->Stop();
    director->Play();
    director->SetTime(2);
    Step(2);
    EXPECT_TRUE(agent->HasPath() || agent->PathPending());
}

TEST_F(AgentTrackTest, ClipsWithoutATargetSendNothing) {
    // Cleared before Play so that the playback starts without a target. The cast is unchecked and
    // relies on the single track added in SetUp.
    static_cast<NavMeshAgentControlTrack&>(*director->tracks[0]).clips[0].templateBehaviour.destination = nullptr;
    director->Play();
    director->SetTime(1.5);
    Step(3);
    EXPECT_FALSE(agent->HasPath() || agent->PathPending());
}

}  // namespace
}  // namespace hb::test
