// Damageable components: the killing blow's event order, hits that are refused, and the
// velocity a target measures.
#include "engine/base/Transform.h"
#include "game/battle/health/DamageableBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/health/Targetable.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Checks the component that wraps a health record: the order in which record and component raise
// their events, and the position and velocity a target reports. Make subscribes to both levels and
// writes into one shared list, so a single comparison shows how their events interleave. The tests
// on targets leave that list alone and read the values directly.
class DamageableBehaviourTest : public EngineFixture {
protected:
    DamageableBehaviour& Make() {
        auto& d = Create("Target").AddComponent<DamageableBehaviour>();
        // The record inside the component has its own damaged and died events; the "record."
        // prefix tells them from the component's.
        Damageable& c = d.configuration;
        c.healthChanged.Subscribe([this](HealthChangeInfo i) {
            events.push_back("record.healthChanged " + std::to_string(int(i.oldHealth)) + "->" + std::to_string(int(i.newHealth)));
        });
        c.damaged.Subscribe([this](HealthChangeInfo) { events.push_back("record.damaged"); });
        c.died.Subscribe([this](HealthChangeInfo) { events.push_back("record.died"); });
        d.died.Subscribe([this](DamageableBehaviour*) { events.push_back("died"); });
        d.removed.Subscribe([this](DamageableBehaviour*) { events.push_back("removed"); });
        d.hit.Subscribe([this](HitInfo h) {
            events.push_back("hit " + std::to_string(int(h.healthChangeInfo.oldHealth)) + "->" +
                             std::to_string(int(h.healthChangeInfo.newHealth)));
        });
        return d;
    }
    std::vector<std::string> events;
};

TEST_F(DamageableBehaviourTest, AKillingBlowRaisesEveryEventInOrder) {
    DamageableBehaviour& d = Make();
    d.TakeDamage(150, Vector3{1, 2, 3}, nullptr);
    // The 150 damage is clamped at 0. The second healthChanged, 0->0, and removed are the pair
    // that Remove raises, here following died. The hit comes last and still carries the blow's own
    // 100->0.
    EXPECT_EQ(events, (std::vector<std::string>{"record.healthChanged 100->0", "record.damaged", "record.died", "died",
                                                "record.healthChanged 0->0", "removed", "hit 100->0"}));
}

TEST_F(DamageableBehaviourTest, AHitOnTheDeadStillReportsAHitWithEqualHealth) {
    DamageableBehaviour& d = Make();
    d.TakeDamage(150, Vector3{0}, nullptr);
    // Drops the events of the killing blow, so that the list holds what the second hit raises.
    events.clear();
    d.TakeDamage(5, Vector3{0}, nullptr);
    // The record refuses the hit and stays silent, but the component reports it all the same, with
    // 0 on both sides.
    EXPECT_EQ(events, (std::vector<std::string>{"hit 0->0"}));
}

TEST_F(DamageableBehaviourTest, RemoveZeroesHealthAndRaisesRemovedWithoutDying) {
    DamageableBehaviour& d = Make();
    d.Remove();
    // Neither died nor damaged is raised, so listeners can tell a removal from a kill, though
    // isDead holds after both.
    EXPECT_EQ(events, (std::vector<std::string>{"record.healthChanged 100->0", "removed"}));
    EXPECT_TRUE(d.isDead());
}

TEST_F(DamageableBehaviourTest, ATargetThatMovedATenthInOneStepReportsFiveUnitsPerSecond) {
    auto& target = Create("Runner").AddComponent<Targetable>();
    Step();  // settle the first measurement
    target.GetTransform().SetPosition(target.GetTransform().Position() + Vector3{0.1f, 0, 0});
    Step();  // one physics step of 0.02 s
    // 0.1 units in 0.02 s is 5 units per second. The length is checked as well, to show that the
    // other axes add nothing.
    EXPECT_NEAR(target.velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(glm::length(target.velocity()), 5.0f, 1e-3f);
}

TEST_F(DamageableBehaviourTest, ATargetAimsAtItsTargetTransformWhenOneIsSet) {
    auto& target = Create("Tall").AddComponent<Targetable>();
    SceneObject& head = target.Owner().CreateChild("Head");
    head.GetTransform().SetLocalPosition(Vector3{0, 2, 0});
    // With no target transform set, the aim is the object's own position.
    EXPECT_EQ(target.position(), Vector3(0));
    target.targetTransform = &head.GetTransform();
    EXPECT_EQ(target.position(), Vector3(0, 2, 0));
}

}  // namespace
}  // namespace hb::test
