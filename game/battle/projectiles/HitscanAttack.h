#pragma once
// An instant attack: armed at a target, it waits `delay` seconds, goes back to its pool,
// then deals its damager's damage to the target (if still there) with a puff of the
// damager's collision particles.
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/core/Timer.h"

namespace hb {

class Damager;
class Targetable;

class HitscanAttack : public Component {
public:
    float delay = 0.1f;

    void AttackEnemy(Vector3 origin, Targetable& enemy);
    [[nodiscard]] Vector3 origin() const noexcept { return m_Origin; }
    // The enemy the armed attack will hit; null between attacks.
    [[nodiscard]] Targetable* target() const noexcept { return m_Enemy.Get(); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void DealDamage();

private:
    std::unique_ptr<Timer> m_Timer;
    Ref<Targetable> m_Enemy;
    Ref<Damager> m_Damager;
    Vector3 m_Origin{0};
    bool m_PauseTimer = true;
};

}  // namespace hb
