#pragma once
// An enemy that fights its way through: when its path is blocked it searches for towers
// where the path breaks off, walks up to the nearest, stops and attacks it with its own
// attack affector until the tower is gone, then walks on.
#include "game/battle/agents/Agent.h"

namespace hb {

class AttackAffector;
class Tower;

class AttackingAgent : public Agent {
public:
    [[nodiscard]] Tower* targetTower() const noexcept { return m_TargetTower.Get(); }
    [[nodiscard]] AttackAffector* attackAffector() const noexcept { return m_AttackAffector.Get(); }

    void Initialize() override;
    void Remove() override;

protected:
    void LazyLoad() override;
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    virtual void OnTargetTowerDestroyed(DamageableBehaviour* tower);
    virtual void AttackingUpdate();

private:
    void SetTargetTower(Tower* tower);
    void MoveTargetterTo(Vector3 point);

    Ref<Tower> m_TargetTower;
    Ref<AttackAffector> m_AttackAffector;
    bool m_IsAttacking = false;
};

}  // namespace hb
