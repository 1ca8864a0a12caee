// Colour channels of animation clips reach every kind of UI graphic, so a heart that a clip
// empties or a label that a clip fades shows it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Runs one clip on a newly added graphic and checks that red and alpha end at their last keys
// while green keeps its starting 1. Each case adds its own kind of graphic and returns it as the
// shared base, so one test body covers them.
LegacyClip Fade() {
    LegacyClip clip;
    clip.name = "Fade";
    clip.length = 0.5f;
    clip.channels = {{"", ClipProperty::ColourR, Curve::Linear({{0, 1}, {0.5f, 0.3f}})},
                     {"", ClipProperty::ColourA, Curve::Linear({{0, 1}, {0.5f, 0.55f}})}};
    return clip;
}

struct GraphicCase {
    const char* kind;
    std::function<UiGraphic&(SceneObject&)> add;
    // Lets gtest print a case by its kind in failure messages.
    friend std::ostream& operator<<(std::ostream& out, const GraphicCase& c) { return out << c.kind; }
};

class GraphicColourClipTest : public EngineFixture, public ::testing::WithParamInterface<GraphicCase> {};

TEST_P(GraphicColourClipTest, AColourClipSetsTheGraphicsColour) {
    SceneObject& icon = Create("Icon");
    UiGraphic& graphic = GetParam().add(icon);
    auto& player = icon.AddComponent<AnimationPlayer>();
    player.playAutomatically = false;
    player.clips = {Fade()};
    ASSERT_TRUE(player.Play("Fade"));
    // 40 steps of 0.025 s make 1 s, twice the clip's 0.5 s; halfway through, at 0.25 s, red would
    // still be 0.65.
    Step(40, 0.025f);  // well past the end
    EXPECT_NEAR(graphic.color.r, 0.3f, 1e-4f);
    EXPECT_NEAR(graphic.color.a, 0.55f, 1e-4f);
    EXPECT_EQ(graphic.color.g, 1.0f) << "channels the clip does not name stay";
}

// The kind becomes the test name's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GraphicColourClipTest,
    ::testing::Values(GraphicCase{"Image", [](SceneObject& o) -> UiGraphic& { return o.AddComponent<Image>(); }},
                      GraphicCase{"TextLabel", [](SceneObject& o) -> UiGraphic& { return o.AddComponent<TextLabel>(); }}),
    [](const ::testing::TestParamInfo<GraphicCase>& each) { return std::string(each.param.kind); });

}  // namespace
}  // namespace hb::test
