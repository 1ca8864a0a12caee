/*
 * A row of heart icons is checked against a rider's hit points: one icon per maximum point, full
 * or empty by the points left. The fixture writes a small content folder with the icon's state
 * machine, builds a switched-off template that uses it, and creates the rider. Hearts() then wires
 * a row to both and switches it on, and frames must pass before the icons exist. From there a
 * change in hit points sets each icon's "Active" parameter, which moves its Animator to a state,
 * whose clip fades the image.
 */
#include "game/world/HealthUI.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/world/CharacterDamageable.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

// "Active" defaults to true and is also the starting state, so a new heart is full until it is
// told otherwise. The single parameter drives both directions. The clip names must match those the
// fixture puts on the AnimationPlayer.
constexpr const char* kHeart = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Active", "type": "Bool", "defaultBool": true}],
  "defaultState": "Active",
  "states": [
    {"name": "Active", "clip": "Fill", "transitions": [{"to": "Inactive", "conditions": [{"parameter": "Active", "mode": "False"}]}]},
    {"name": "Inactive", "clip": "Empty", "transitions": [{"to": "Active", "conditions": [{"parameter": "Active", "mode": "True"}]}]}
  ]}})";

class HealthUITest : public EngineFixture {
protected:
    HealthUITest() {
        content.Write("scenes.json", R"({"scenes": []})");
        content.Write("assets/Heart.json", kHeart);
        // Both files are written before the library is installed over their folder.
        library = &InstallContent(engine, content.Dir());
        // The icon stands ready under a switched-off shelf, the way a template waits.
        SceneObject& shelf = Create("Shelf");
        // Nothing under a switched-off parent is active, so the template itself is neither drawn
        // nor animated. An icon comes alive by standing under the row instead.
        shelf.SetActive(false);
        heart = &Create("Heart", &shelf);
        auto& rect = heart->AddComponent<UiRect>();
        rect.anchorMin = {0.02f, 0.9f};
        rect.anchorMax = {0.05f, 0.96f};
        // An offset other than zero, so that a test can see the row clear it on its icons.
        rect.anchoredPosition = {3, 4};
        heart->AddComponent<Image>();
        // The icon's states fade it in and out, as the game's heart does.
        auto& clips = heart->AddComponent<AnimationPlayer>();
        // The Animator picks the clip from its state; a clip starting by itself would compete with
        // it.
        clips.playAutomatically = false;
        // Each fade starts at a value that is not its end: full goes from 0.6 to 1, empty from 1
        // to 0.55. The final alpha therefore tells which clip ran to its end.
        clips.clips = {Shade("Fill", 0.6f, 1), Shade("Empty", 1, kEmptyAlpha)};
        heart->AddComponent<Animator>().controller = &library->LoadAsset<AnimatorController>("assets/Heart.json");
        rider = &Create("Rider").AddComponent<CharacterDamageable>();
        // With no invulnerability time, no blow in these tests is ignored.
        rider->invulnerabilityTime = 0;
    }
    static LegacyClip Shade(const char* clipName, float from, float to) {
        LegacyClip clip;
        clip.name = clipName;
        clip.length = 0.25f;
        clip.channels = {{"", ClipProperty::ColourA, Curve::Linear({{0, from}, {0.25f, to}})}};
        return clip;
    }
    HealthUI& Hearts(bool withTemplate = true) {
        SceneObject& row = Create("Hearts");
        // The row is switched off while it is wired, so the component is first enabled with its
        // rider and template already set.
        row.SetActive(false);
        auto& ui = row.AddComponent<HealthUI>();
        ui.representedDamageable = rider;
        if (withTemplate) ui.healthIconTemplate = heart;
        row.SetActive(true);
        return ui;
    }

    static constexpr float kEmptyAlpha = 0.55f;
    TempContent content;
    ContentLibrary* library = nullptr;
    SceneObject* heart = nullptr;
    CharacterDamageable* rider = nullptr;
};

TEST_F(HealthUITest, FiveHitPointsThreeLeftMakeFiveHeartsTheLastTwoEmpty) {
    rider->maxHitPoints = 5;
    rider->currentHitPoints = 3;
    HealthUI& ui = Hearts();
    Step();
    EXPECT_TRUE(ui.Icons().empty());  // made a frame later
    Step(2);
    ASSERT_EQ(ui.Icons().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Animator* animator = ui.Icons()[static_cast<size_t>(i)].Get();
        ASSERT_NE(animator, nullptr);
        auto* rect = animator->GetComponent<UiRect>();
        // Each heart is the template shifted right by 0.041 of the parent's width. The third one
        // (i = 2) spans 0.102 to 0.132, leaving a gap of 0.011 to its neighbours.
        EXPECT_NEAR(rect->anchorMin.x, 0.02f + 0.041f * static_cast<float>(i), 1e-6f);
        EXPECT_NEAR(rect->anchorMax.x, 0.05f + 0.041f * static_cast<float>(i), 1e-6f);
        EXPECT_EQ(rect->anchoredPosition, Vector2{0});
        EXPECT_EQ(rect->sizeOffset, Vector2{0});
        EXPECT_EQ(&animator->Owner().Parent()->GetTransform(), &ui.GetTransform());
        // The state is checked as well as the parameter, since setting the parameter does not by
        // itself prove that the Animator has followed it.
        EXPECT_EQ(animator->IsInState("Inactive"), i >= 3);
        EXPECT_EQ(animator->GetBool("Active"), i < 3);
    }
}

TEST_F(HealthUITest, ABlowAndARefillSwitchTheHearts) {
    rider->maxHitPoints = 3;
    rider->currentHitPoints = 3;
    HealthUI& ui = Hearts();
    Step(3);
    // Three points less two leave one, so only the first heart stays full; one frame is enough for
    // the states to follow.
    rider->TakeDamage(2);
    Step();
    EXPECT_TRUE(ui.Icons()[0]->GetBool("Active"));
    EXPECT_FALSE(ui.Icons()[1]->GetBool("Active"));
    EXPECT_TRUE(ui.Icons()[2]->IsInState("Inactive"));
    rider->ResetDamage();
    Step();
    EXPECT_TRUE(ui.Icons()[2]->IsInState("Active"));
}

TEST_F(HealthUITest, OneHitPointLeftShowsOneFullHeartAndFourEmptyOnes) {
    rider->maxHitPoints = 5;
    rider->currentHitPoints = 5;
    HealthUI& ui = Hearts();
    Step(3);
    ASSERT_EQ(ui.Icons().size(), 5u);
    rider->TakeDamage(4);
    Step(30);  // past the icons' quarter-second clips
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto* image = ui.Icons()[static_cast<size_t>(i)]->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        // This reads the painted alpha, not the state: 1 for the first heart and 0.55 for the
        // others, the end values of the two clips.
        EXPECT_NEAR(image->color.a, i == 0 ? 1.0f : kEmptyAlpha, 1e-4f);
    }
}

TEST_F(HealthUITest, WithoutAnIconTemplateItWarnsAndMakesNothing) {
    HealthUI& ui = Hearts(false);
    Step(3);
    EXPECT_TRUE(ui.Icons().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HealthUI on 'Hearts' has no heart icon template; no hearts are shown"));
    rider->TakeDamage(1);  // nothing to switch, nothing breaks
}

}  // namespace
}  // namespace hb::test
