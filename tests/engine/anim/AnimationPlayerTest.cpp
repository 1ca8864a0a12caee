/*
 * Steps an AnimationPlayer by fixed frame times and checks the pose, colour and events its clips
 * produce. Player() builds the object the tests share: a panel with a child, a Tint and two clips,
 * a one-shot and a loop. Tint takes the colour channel and counts the clip events, so each test
 * compares plain numbers after a known stretch of time.
 */
#include "engine/anim/AnimationPlayer.h"

#include <gtest/gtest.h>

#include "engine/base/AnimatedColour.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class Tint : public Component, public AnimatedColour {
public:
    Color colour = Color::White();
    int ends = 0;
    bool grow = false;  // End() adds a component to its object, as a spawning step might
    void End();
    [[nodiscard]] Color GetAnimatedColour() const override { return colour; }
    void SetAnimatedColour(const Color& c) override { colour = c; }
};

class Marker : public Component {};

// Defined down here because adding a Marker needs that class to be complete.
void Tint::End() {
    ++ends;
    if (grow) Owner().AddComponent<Marker>();
}

}  // namespace
}  // namespace hb::test

namespace hb {
// Clip events name their method as text, so "End" is registered under the same word the clips use.
HB_REGISTER(test::Tint) {
    type.Base<Component>();
    type.Method("End", &test::Tint::End);
}
}  // namespace hb

namespace hb::test {
namespace {

class AnimationPlayerTest : public EngineFixture {
protected:
    AnimationPlayer& Player() {
        auto& object = Create("panel");
        object.CreateChild("Lid");
        tint = &object.AddComponent<Tint>();
        // Kept inactive until the clips and playAutomatically are set, so the player does not
        // become active half configured.
        object.SetActive(false);
        auto& player = object.AddComponent<AnimationPlayer>();
        LegacyClip show;
        show.name = "Show";
        show.length = 0.5f;
        // An empty path means the panel itself, "Lid" its child.
        show.channels = {{"", ClipProperty::PositionY, Curve::Linear({{0, 0}, {0.5f, 10}})},
                         {"Lid", ClipProperty::ScaleX, Curve::Linear({{0, 1}, {0.5f, 2}})},
                         {"", ClipProperty::ColourA, Curve::Linear({{0, 0}, {0.5f, 1}})}};
        show.events = {{0.5f, "End"}};
        LegacyClip spin;
        spin.name = "Spin";
        spin.length = 1;
        spin.wrapMode = WrapMode::Loop;
        spin.channels = {{"", ClipProperty::RotationY, Curve::Linear({{0, 0}, {1, 90}})}};
        player.clips = {show, spin};
        player.playAutomatically = false;
        object.SetActive(true);
        return player;
    }
    Tint* tint = nullptr;
};

TEST_F(AnimationPlayerTest, PlayByNameMovesChannelsAndEndsOnItsLastFrame) {
    auto& player = Player();
    ASSERT_TRUE(player.Play("Show"));
    Step(10, 0.025f);  // 0.25 s
    // A quarter second is half of the 0.5 s clip, so each channel stands midway: height 5, lid
    // scale 1.5, alpha 0.5.
    EXPECT_NEAR(player.State("Show")->NormalizedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(player.GetTransform().LocalPosition().y, 5, 1e-4f);
    EXPECT_NEAR(player.GetTransform().Find("Lid")->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(tint->colour.a, 0.5f, 1e-4f);
    EXPECT_EQ(tint->ends, 0);
    // 25 frames make 0.625 s, beyond the end: time stays clamped at 1 and the event at the last
    // instant has fired once.
    Step(15, 0.025f);
    EXPECT_FALSE(player.IsPlaying("Show"));
    EXPECT_FLOAT_EQ(player.State("Show")->NormalizedTime(), 1);
    EXPECT_NEAR(player.GetTransform().LocalPosition().y, 10, 1e-4f);
    EXPECT_EQ(tint->ends, 1);
}

TEST_F(AnimationPlayerTest, SettingNormalisedTimeAppliesThePoseAtOnce) {
    auto& player = Player();
    player.Play("Show");
    // No frame is stepped before the check, so the pose must come from this call.
    player.SetNormalizedTime("Show", 1);
    EXPECT_NEAR(player.GetTransform().LocalPosition().y, 10, 1e-4f);
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_TRUE(player.IsPlaying("Show"));
}

TEST_F(AnimationPlayerTest, LoopingClipWrapsItsPoseButKeepsCountingTime) {
    auto& player = Player();
    player.Play("Spin");
    EXPECT_FALSE(player.IsPlaying("Show"));
    Step(25, 0.05f);  // 1.25 s
    EXPECT_TRUE(player.IsPlaying("Spin"));
    EXPECT_NEAR(player.State("Spin")->NormalizedTime(), 1.25f, 1e-4f);
    // 1.25 passes leave a quarter of a turn through the curve: 0.25 * 90 = 22.5 degrees.
    EXPECT_NEAR(player.GetTransform().LocalEulerAngles().y, 22.5f, 1e-2f);
}

TEST_F(AnimationPlayerTest, LoopingEventsFireEachPassAndMayChangeTheObject) {
    auto& player = Player();
    player.clips[1].events = {{0.5f, "End"}};
    tint->grow = true;
    player.Play("Spin");
    Step(52, 0.05f);  // 2.6 s: passes the event at 0.5, 1.5 and 2.5 s
    EXPECT_EQ(tint->ends, 3);
    // One Marker per event shows that adding components from inside the handler did not stop later
    // events.
    EXPECT_EQ(player.Owner().GetComponents<Marker>().size(), 3u);
}

}  // namespace
}  // namespace hb::test
