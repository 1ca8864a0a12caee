#pragma once
// Hit points of a character. TakeDamage lowers them (never below 0) and raises
// `hitPointsChanged`; the blow that takes the last one also raises `died`. For
// `invulnerabilityTime` seconds after a blow further blows are ignored. ResetDamage fills
// the points up again (a respawn) and raises the change.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"

namespace hb {

class CharacterDamageable final : public Component {
    HB_REFLECT(CharacterDamageable)

public:
    int maxHitPoints = 5;
    int currentHitPoints = 5;
    float invulnerabilityTime = 0.5f;  // seconds
    WiredEvent damaged;               // for sounds and flashes wired in content

    Event<CharacterDamageable&> hitPointsChanged;
    Event<CharacterDamageable&> died;

    void TakeDamage(int amount);
    // One point, for wired events (a kick).
    void TakeHit() { TakeDamage(1); }
    void ResetDamage();
    [[nodiscard]] bool IsDead() const noexcept { return currentHitPoints <= 0; }

private:
    double m_LastBlow = -1e9;
};

}  // namespace hb
