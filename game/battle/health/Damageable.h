#pragma once
// The health record every damageable thing of a battle carries (enemies, towers, home
// bases). Damage passes one side check and one clamp and raises its events in a fixed
// order: healthChanged, damaged, then died on the blow that empties it.
#include "engine/base/Event.h"
#include "game/battle/health/HealthChangeInfo.h"
#include "game/battle/health/IAlignmentProvider.h"

namespace hb {

class DamageableBehaviour;

class Damageable {
public:
    virtual ~Damageable() = default;

    float maxHealth = 100;
    float startingHealth = 100;
    SerializableIAlignmentProvider alignment;

    Event<> reachedMaxHealth;
    Event<HealthChangeInfo> damaged;
    Event<HealthChangeInfo> healed;
    Event<HealthChangeInfo> died;
    Event<HealthChangeInfo> healthChanged;

    [[nodiscard]] float currentHealth() const noexcept { return m_CurrentHealth; }
    [[nodiscard]] IAlignmentProvider* alignmentProvider() { return alignment.GetInterface(); }
    // A zero maximum is repaired to 1 (with an error on the log) before dividing.
    [[nodiscard]] float normalisedHealth();
    [[nodiscard]] bool isDead() const noexcept { return m_CurrentHealth <= 0; }
    [[nodiscard]] bool isAtMaxHealth() const noexcept;

    // Health back to its starting value; the owner calls it when created.
    virtual void Init();
    // A non-positive maximum changes nothing.
    void SetMaxHealth(float health);
    void SetMaxHealth(float health, float newStartingHealth);
    // No clamp, no check: refills on spawn and zeroes on removal. Raises only healthChanged.
    void SetHealth(float health);
    // False, with no event, when the side check refuses the hit or the record is dead
    // already. A negative damage heals up to the maximum and still counts as damage.
    bool TakeDamage(float damage, const IAlignmentProvider* damageAlignment, HealthChangeInfo& info);
    HealthChangeInfo IncreaseHealth(float health);

protected:
    float m_CurrentHealth = 0;

private:
    friend class DamageableBehaviour;
    void ChangeHealth(float increment, HealthChangeInfo& info);

    // The component that owns this record hears of a death after every other listener
    // of `died`, so all of them see the record's death before the component's.
    DamageableBehaviour* m_Owner = nullptr;
};

}  // namespace hb
