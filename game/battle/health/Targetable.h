#pragma once
// A damageable thing that towers aim at: an aim point and a velocity measured over each
// physics step, so launchers can lead a moving target.
#include "engine/base/Ref.h"
#include "game/battle/health/DamageableBehaviour.h"

namespace hb {

class Transform;

class Targetable : public DamageableBehaviour {

public:
    Ref<Transform> targetTransform;  // the point to aim at; this object when unset

    [[nodiscard]] Transform& targetableTransform() const;
    [[nodiscard]] Vector3 position() const override;
    [[nodiscard]] virtual Vector3 velocity() const { return m_Velocity; }
    // Both measured positions to the current aim point (a pooled copy starting a new life).
    void ResetPositionData();

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    virtual void SetVelocity(Vector3 value) { m_Velocity = value; }

    Vector3 m_CurrentPosition{0};
    Vector3 m_PreviousPosition{0};

private:
    Vector3 m_Velocity{0};
};

}  // namespace hb
