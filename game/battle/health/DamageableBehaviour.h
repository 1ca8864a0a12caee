#pragma once
// A scene component that owns one health record. Its own events add the hit point and
// the component: `hit` follows every TakeDamage call, refused or not; `died` is raised
// once per death and is followed by Remove; `removed` ends every life, death or not.
//
// Killing blow, as listeners see it: record healthChanged, damaged, died; then this
// component's died; healthChanged again (old and new 0) from Remove; removed; then hit.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "game/battle/health/Damageable.h"

namespace hb {

class DamageableBehaviour : public Component {
public:
    Damageable configuration;

    Event<HitInfo> hit;
    Event<DamageableBehaviour*> removed;
    Event<DamageableBehaviour*> died;

    [[nodiscard]] bool isDead() const noexcept { return configuration.isDead(); }
    // The component's world position; what attackers aim at.
    [[nodiscard]] virtual Vector3 position() const;
    virtual void TakeDamage(float damageValue, Vector3 damagePoint, const IAlignmentProvider* alignment);
    // Ends this life: health to 0, then `removed`. Owners extend it (pooling, destruction).
    virtual void Remove();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Deals exactly the remaining health with no side, which passes any check.
    virtual void Kill();

private:
    friend class Damageable;
    // Raises `died`, then removes this life.
    void OnConfigurationDied(const HealthChangeInfo& info);
};

}  // namespace hb
