/*
 * Checks the row of hearts that shows a character's hit points. The fixture writes a small
 * animator controller to a temporary content folder, builds a heart icon from it under an inactive
 * parent and makes a damageable rider. A test sets the rider's hit points, calls Hearts() to build
 * the row and then steps the engine, because the icons appear some frames later. After that,
 * damage and refills are followed through each animator's "Active" parameter and the state it
 * leads to.
 */
#include "game/world/HealthUI.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/ui/UiRect.h"
#include "game/world/CharacterDamageable.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

// The parameter defaults to true and "Active" is the first state, so a fresh heart is full until
// something sets the parameter to false. The two transitions mirror each other, which lets a heart
// empty and fill again.
constexpr const char* kHeart = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Active", "type": "Bool", "defaultBool": true}],
  "defaultState": "Active",
  "states": [
    {"name": "Active", "transitions": [{"to": "Inactive", "conditions": [{"parameter": "Active", "mode": "False"}]}]},
    {"name": "Inactive", "transitions": [{"to": "Active", "conditions": [{"parameter": "Active", "mode": "True"}]}]}
  ]}})";

class HealthUITest : public EngineFixture {
protected:
    HealthUITest() {
        // Both files have to be on disk before the library is installed and the controller loaded
        // from it.
        content.Write("scenes.json", R"({"scenes": []})");
        content.Write("assets/Heart.json", kHeart);
        library = &InstallContent(engine, content.Dir());
        // The icon stands ready under a switched-off shelf, the way a template waits.
        SceneObject& shelf = Create("Shelf");
        shelf.SetActive(false);
        heart = &Create("Heart", &shelf);
        auto& rect = heart->AddComponent<UiRect>();
        rect.anchorMin = {0.02f, 0.9f};
        rect.anchorMax = {0.05f, 0.96f};
        // Deliberately not zero, so that the check for a zero position on the copies shows it was
        // reset.
        rect.anchoredPosition = {3, 4};
        heart->AddComponent<AnimationPlayer>();
        heart->AddComponent<Animator>().controller = &library->LoadAsset<AnimatorController>("assets/Heart.json");
        rider = &Create("Rider").AddComponent<CharacterDamageable>();
        rider->invulnerabilityTime = 0;
    }
    HealthUI& Hearts(bool withTemplate = true) {
        SceneObject& row = Create("Hearts");
        // The row stays off until the rider and the template are assigned, so the component starts
        // with its fields in place.
        row.SetActive(false);
        auto& ui = row.AddComponent<HealthUI>();
        ui.representedDamageable = rider;
        if (withTemplate) ui.healthIconTemplate = heart;
        row.SetActive(true);
        return ui;
    }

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
        // Hearts are 0.041 apart and 0.03 wide, as fractions of the parent. The fifth one (i = 4)
        // runs from 0.02 + 0.164 = 0.184 to 0.214.
        EXPECT_NEAR(rect->anchorMin.x, 0.02f + 0.041f * static_cast<float>(i), 1e-6f);
        EXPECT_NEAR(rect->anchorMax.x, 0.05f + 0.041f * static_cast<float>(i), 1e-6f);
        EXPECT_EQ(rect->anchoredPosition, Vector2{0});
        EXPECT_EQ(rect->sizeOffset, Vector2{0});
        // The copies hang under the row itself and not under the inactive shelf, where they would
        // stay switched off.
        EXPECT_EQ(&animator->Owner().Parent()->GetTransform(), &ui.GetTransform());
        // With 3 of 5 points left, hearts 0 to 2 are full and 3 and 4 empty. The parameter is what
        // the UI sets; the state shows that the animator has followed it.
        EXPECT_EQ(animator->IsInState("Inactive"), i >= 3);
        EXPECT_EQ(animator->GetBool("Active"), i < 3);
    }
}

TEST_F(HealthUITest, ABlowAndARefillSwitchTheHearts) {
    rider->maxHitPoints = 3;
    rider->currentHitPoints = 3;
    HealthUI& ui = Hearts();
    Step(3);
    // 3 - 2 leaves one point, so heart 0 stays full while hearts 1 and 2 empty.
    rider->TakeDamage(2);
    Step();
    EXPECT_TRUE(ui.Icons()[0]->GetBool("Active"));
    EXPECT_FALSE(ui.Icons()[1]->GetBool("Active"));
    EXPECT_TRUE(ui.Icons()[2]->IsInState("Inactive"));
    rider->ResetDamage();
    Step();
    EXPECT_TRUE(ui.Icons()[2]->IsInState("Active"));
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
