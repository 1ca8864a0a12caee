#pragma once
// A pooled effect (a smoke trail, a glow) that follows a projectile from its firing
// until it goes back to its pool; then the effect either lingers under its own timer
// while its particles die out, or goes back to its pool at once.
#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class IProjectile;
class PoolableEffect;
class SceneObject;
class SelfDestroyTimer;
class Transform;

class ProjectileEffect : public Component {
public:
    Ref<SceneObject> effectTemplate;  // may be empty
    Ref<Transform> followTransform;   // the projectile itself when unset

    [[nodiscard]] SceneObject* spawnedEffect() const noexcept { return m_SpawnedEffect.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    virtual void OnFired();
    void OnFrame() override;
    void OnDisable() override;

private:
    Ref<SceneObject> m_SpawnedEffect;
    Ref<SelfDestroyTimer> m_DestroyTimer;
    Ref<PoolableEffect> m_Resetter;
    IProjectile* m_Projectile = nullptr;  // a component of this object
};

}  // namespace hb
