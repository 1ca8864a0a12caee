#pragma once
// Fires attacks: takes pooled copies of an attack template, aims them and lets them go
// from a tower's firing points. A volley at several targets uses the points in
// rotation; a single shot leaves from a random point.
#include <span>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace hb {

class CollisionShape;
class ParticleSystem;
class SceneObject;
class Targetable;
class Transform;

class ILauncher {
public:
    virtual ~ILauncher() = default;
    virtual void Launch(Targetable& enemy, const SceneObject& attack, Transform& firingPoint) = 0;
    virtual void Launch(Targetable& enemy, const SceneObject& attack, std::span<const Ref<Transform>> firingPoints) = 0;
    virtual void Launch(std::span<const Ref<Targetable>> enemies, const SceneObject& attack,
                        std::span<const Ref<Transform>> firingPoints) = 0;
};

class Launcher : public Component, public ILauncher {
public:
    Ref<ParticleSystem> fireParticleSystem;  // played at the muzzle; may be empty

    using ILauncher::Launch;
    void Launch(Targetable& enemy, const SceneObject& attack, Transform& firingPoint) override;
    void Launch(std::span<const Ref<Targetable>> enemies, const SceneObject& attack,
                std::span<const Ref<Transform>> firingPoints) override;
    void Launch(Targetable& enemy, const SceneObject& attack, std::span<const Ref<Transform>> firingPoints) override;

protected:
    // Fires `copy` (taken from the pool already) at `enemy` from `firingPoint`.
    virtual void Fire(Targetable& enemy, SceneObject& copy, Transform& firingPoint) = 0;
    static void PlayParticles(ParticleSystem* particleSystemToPlay, Vector3 origin, Vector3 lookPosition);
    // Uniform over the points; null for an empty list.
    static Transform* GetRandomTransform(std::span<const Ref<Transform>> launchPoints);
    // The solid shapes of the tower (or other damageable body) this launcher stands on,
    // found on first use. Its muzzles lie inside them, so its shots must pass through.
    std::span<const Ref<CollisionShape>> ShooterColliders();

private:
    std::vector<Ref<CollisionShape>> m_ShooterColliders;
    bool m_ShooterFound = false;
};

}  // namespace hb
