// What listens to health: bars, death puffs, damage zones that take hits for a body, and
// designer-wired relays.
#include <gtest/gtest.h>

#include "game/battle/health/DamageZone.h"
#include "game/battle/health/DamageableListener.h"
#include "game/battle/health/Damager.h"
#include "game/battle/health/DeathEffect.h"
#include "game/battle/health/HealthVisualizer.h"
#include "game/battle/health/SimpleAlignment.h"
#include "game/core/PoolManager.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace hb::test {
namespace {

// Checks the components that react to health or carry damage to it, on small scenes built in code.
// Some tests call TakeDamage directly and look at what the bar, the puff or the listener does in
// response. Others let physics bring a damager to a trigger or a collider and read the health that
// is left. Stepping matters in the physics tests, since a contact is found during a frame and not
// at the moment a body is placed.
class HealthCompanionsTest : public PhysicsFixture {};

TEST_F(HealthCompanionsTest, HealthBarsScaleWithHealthAndHideAtFullUnlessAskedNotTo) {
    SceneObject& target = Create("Target");
    auto& damageable = target.AddComponent<DamageableBehaviour>();
    SceneObject& bar = target.CreateChild("Bar");
    SceneObject& fill = bar.CreateChild("Fill");
    SceneObject& back = bar.CreateChild("Back");
    auto& visualizer = AddConfigured<HealthVisualizer>(bar, [&](HealthVisualizer& v) {
        v.damageableBehaviour = &damageable;
        v.healthBar = &fill.GetTransform();
        v.backgroundBar = &back.GetTransform();
    });
    damageable.TakeDamage(25, Vector3{0}, nullptr);
    // 75 of 100 health gives the fill 0.75 of its width, and the background takes the remaining
    // 0.25, so the two together keep the full length.
    EXPECT_EQ(fill.GetTransform().LocalScale(), Vector3(0.75f, 1, 1));
    EXPECT_EQ(back.GetTransform().LocalScale(), Vector3(0.25f, 1, 1));
    EXPECT_TRUE(fill.ActiveSelf());
    damageable.configuration.IncreaseHealth(25);
    EXPECT_FALSE(fill.ActiveSelf());
    EXPECT_FALSE(back.ActiveSelf());
    visualizer.showWhenFull = true;
    // Setting the flag doesn't redraw anything. As the health isn't changing, the update is called
    // by hand, with 1 for full.
    visualizer.UpdateHealth(1);
    EXPECT_TRUE(fill.ActiveSelf());
}

TEST_F(HealthCompanionsTest, ADeathPlaysAPooledPuffAtTheOffset) {
    Create("Pools").AddComponent<PoolManager>();
    SceneObject& puffTemplate = Create("Puff");
    puffTemplate.AddComponent<Poolable>().initialPoolCapacity = 2;
    auto& puff = AddConfigured<ParticleSystem>(puffTemplate, [](ParticleSystem& p) {
        // The template must not play by itself, so a playing system can be put down to the death.
        p.playOnEnable = false;
        p.loop = false;
    });
    SceneObject& target = Create("Target");
    target.GetTransform().SetPosition(Vector3{4, 0, 0});
    auto& damageable = target.AddComponent<DamageableBehaviour>();
    AddConfigured<DeathEffect>(target, [&](DeathEffect& d) {
        d.deathParticleSystemTemplate = &puff;
        d.deathEffectOffset = Vector3{0, 1, 0};
    });
    damageable.TakeDamage(500, Vector3{0}, nullptr);
    ParticleSystem* played = nullptr;
    for (ParticleSystem* p : engine.FindComponents<ParticleSystem>())
        if (p != &puff && p->IsPlaying()) played = p;
    ASSERT_NE(played, nullptr);
    // The target's (4, 0, 0) plus the offset (0, 1, 0).
    EXPECT_EQ(played->GetTransform().Position(), Vector3(4, 1, 0));
}

TEST_F(HealthCompanionsTest, ADamageTriggerTakesTheEnteringDamagersHitScaledOnceAndTellsIt) {
    SimpleAlignment towers, enemies;
    // The damager's side has to list the target's as an opponent, or the hit would be refused.
    towers.opponents.emplace_back(&enemies);
    BoxShape& zoneShape = StaticBox("Zone", Vector3{0, 0, 0}, Vector3{2, 2, 2});
    zoneShape.SetTrigger(true);
    auto& target = zoneShape.Owner().AddComponent<DamageableBehaviour>();
    target.configuration.alignment.objectReference = &enemies;
    zoneShape.Owner().AddComponent<DamageTrigger>().damageScale = 2;

    PhysicsBody& shell = Ball("Shell", Vector3{0, 5, 0}, 0.25f);
    // Kinematic, so gravity doesn't pull the shell into the zone before the test moves it there.
    shell.SetKinematic(true);
    auto& damager = shell.Owner().AddComponent<Damager>();
    damager.damage = 7;
    damager.alignment.objectReference = &towers;
    std::vector<Vector3> reported;
    damager.hasDamaged.Subscribe([&](Vector3 p) { reported.push_back(p); });
    // One frame with the shell outside at height 5, so that the move below counts as an entry.
    Step();
    shell.GetTransform().SetPosition(Vector3{0, 0.5f, 0});
    Step(3);
    // 7 damage times the scale of 2 is 14, and 100 - 14 = 86; a scale applied twice would take 28.
    // The extra frames spent inside the zone bring no second hit.
    EXPECT_FLOAT_EQ(target.configuration.currentHealth(), 86);
    ASSERT_EQ(reported.size(), 1u);
}

TEST_F(HealthCompanionsTest, ADamageColliderTakesAFallingDamagersHitAtTheContact) {
    // Centred at -0.5 and 1 high, the floor has its top at 0, which is the contact height expected
    // below.
    BoxShape& floor = StaticBox("Floor", Vector3{0, -0.5f, 0}, Vector3{10, 1, 10});
    auto& target = floor.Owner().AddComponent<DamageableBehaviour>();
    floor.Owner().AddComponent<DamageCollider>();
    PhysicsBody& rock = Ball("Rock", Vector3{0, 1, 0}, 0.25f);
    rock.Owner().AddComponent<Damager>().damage = 12;
    std::vector<Vector3> reported;
    rock.Owner().GetComponent<Damager>()->hasDamaged.Subscribe([&](Vector3 p) { reported.push_back(p); });
    // Long enough for the rock to fall and come to rest; lying on the floor must not hurt it
    // again, so 12 is taken once.
    Step(60);
    EXPECT_FLOAT_EQ(target.configuration.currentHealth(), 88);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.0f, 0.05f);
}

TEST_F(HealthCompanionsTest, AListenerRelaysEachEventToItsWiredCallsWhileEnabled) {
    SceneObject& target = Create("Target");
    auto& damageable = target.AddComponent<DamageableBehaviour>();
    auto& listener = target.AddComponent<DamageableListener>();
    std::vector<std::string> heard;
    // Each action keeps its own copy of the label and shares the list by reference, so one
    // sequence shows the order across all six events.
    for (auto [event, label] : {std::pair{&listener.damaged, "damaged"}, {&listener.healed, "healed"}, {&listener.died, "died"},
                                {&listener.reachedMaxHealth, "reachedMaxHealth"}, {&listener.healthChanged, "healthChanged"},
                                {&listener.hit, "hit"}})
        event->AddAction([&heard, name = std::string(label)] { heard.push_back(name); });
    damageable.TakeDamage(10, Vector3{0}, nullptr);
    damageable.configuration.IncreaseHealth(10);
    // The hit leaves 90, so died is absent. Healing 10 gets back to 100, which adds
    // reachedMaxHealth.
    EXPECT_EQ(heard, (std::vector<std::string>{"healthChanged", "damaged", "hit", "healthChanged", "healed", "reachedMaxHealth"}));
    heard.clear();
    listener.SetEnabled(false);
    // A killing blow would raise several of the wired events, so silence here shows that disabling
    // cuts off the relay as a whole.
    damageable.TakeDamage(500, Vector3{0}, nullptr);
    EXPECT_TRUE(heard.empty());
}

TEST_F(HealthCompanionsTest, ADamagerIgnoresNegativeAmounts) {
    auto& damager = Create("Arrow").AddComponent<Damager>();
    damager.SetDamage(3);
    // The negative amount is dropped, not clamped to 0: the earlier 3 stays.
    damager.SetDamage(-1);
    EXPECT_FLOAT_EQ(damager.damage, 3);
}

}  // namespace
}  // namespace hb::test
