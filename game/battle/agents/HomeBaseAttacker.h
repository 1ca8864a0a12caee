#pragma once
// Makes an agent hit the home base at the end of its path: it charges for a moment, deals
// its Damager's damage once and leaves the battle. A killed agent never hits.
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/core/Timer.h"

namespace hb {

class Agent;
class DamageableBehaviour;
class Node;

class HomeBaseAttacker : public Component {

public:
    float homeBaseAttackChargeTime = 0.5f;  // seconds

    [[nodiscard]] Agent* agent() const noexcept { return m_Agent.Get(); }
    [[nodiscard]] bool isCharging() const noexcept { return m_IsChargingHomeBaseAttack; }
    void AttackHomeBase();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void OnDestinationReached(Node* node);
    void OnDied(DamageableBehaviour* died);

    std::unique_ptr<Timer> m_HomeBaseAttackTimer;
    bool m_IsChargingHomeBaseAttack = false;
    Ref<DamageableBehaviour> m_FinalDestinationDamageableBehaviour;
    Ref<Agent> m_Agent;
};

}  // namespace hb
