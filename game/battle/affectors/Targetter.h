#pragma once
// A trigger volume that tracks the valid targets inside it and picks the nearest one.
// A target, once acquired, stays until it leaves the volume or is removed. An optional
// turret is aimed at the target, and sweeps idly while there is none.
//
// Every tracked target is held with one subscription to its `removed` (one entry per
// health record); reset and destruction give them all back, so no listener outlives
// the targetter.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace hb {

class CollisionShape;
class DamageableBehaviour;
class IAlignmentProvider;
class Targetable;
class Transform;

class Targetter : public Component {
public:
    Event<Targetable*> targetEntersRange;
    Event<Targetable*> targetExitsRange;
    Event<Targetable*> acquiredTarget;
    Event<> lostTarget;

    Ref<Transform> turret;
    Vector2 turretXRotationRange{0, 359};
    bool onlyYTurretRotation = false;
    float searchRate = 0;
    float idleRotationSpeed = 39;
    float idleCorrectionTime = 2;
    Ref<CollisionShape> attachedCollider;
    float idleWaitTime = 2;

    const IAlignmentProvider* alignment = nullptr;

    // The trigger sphere's or capsule's own radius (unscaled); 0 for other shapes.
    [[nodiscard]] float effectRadius() const;
    [[nodiscard]] Targetable* GetTarget() const noexcept { return m_CurrrentTargetable.Get(); }
    [[nodiscard]] const std::vector<Ref<Targetable>>& GetAllTargets() const noexcept { return m_TargetsInRange; }
    // Empties the list and the target, drops every subscriber of the four events and
    // levels the turret.
    void ResetTargetter();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEntered(CollisionShape& other) override;
    void OnTriggerExited(CollisionShape& other) override;
    virtual bool IsTargetableValid(const Targetable* targetable) const;
    virtual Targetable* GetNearestTargetable();
    virtual void AimTurret();

private:
    void OnTargetRemoved(DamageableBehaviour* target);
    void ForgetTarget(Targetable& target);
    void UnsubscribeAll();
    void MakeRoomForOneMore();
    // The entry that shares `target`'s health record, or end.
    std::vector<Ref<Targetable>>::iterator FindShared(const DamageableBehaviour* target);

    static constexpr size_t k_FirstRoom = 32;

    std::vector<Ref<Targetable>> m_TargetsInRange;
    float m_SearchTimer = 0;
    float m_WaitTimer = 0;
    Ref<Targetable> m_CurrrentTargetable;
    float m_XRotationCorrectionTime = 0;
    bool m_HadTarget = false;
    float m_CurrentRotationSpeed = 0;
};

// The Targetable a shape belongs to: on the shape's object or on its body's.
[[nodiscard]] Targetable* TargetableOf(const CollisionShape& shape);

}  // namespace hb
