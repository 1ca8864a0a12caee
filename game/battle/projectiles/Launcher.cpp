/*
 * Turns launch requests into calls of Fire, which the derived launcher supplies. A copy is taken
 * from the pool only once both a target and a muzzle are known, so a skipped target leaves no copy
 * out. Helpers place the muzzle particles and find the shooter's own shapes.
 */
#include "game/battle/projectiles/Launcher.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "game/battle/health/DamageableBehaviour.h"
#include "game/battle/health/Targetable.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(Launcher) {
    type.Base<Component>();
    type.Field("fireParticleSystem", &Launcher::fireParticleSystem);
}

void Launcher::Launch(Targetable& enemy, const SceneObject& attack, Transform& firingPoint) {
    Fire(enemy, Poolable::TryGetPoolable(attack), firingPoint);
}

void Launcher::Launch(std::span<const Ref<Targetable>> enemies, const SceneObject& attack,
                      std::span<const Ref<Transform>> firingPoints) {
    if (firingPoints.empty()) return;
    size_t point = 0;
    for (const Ref<Targetable>& entry : enemies) {
        Targetable* enemy = entry.Get();
        Transform* from = firingPoints[point].Get();
        // Advances before the null check, so a missing enemy still uses up its turn: with two
        // points, enemies 0, 1 and 2 get points 0, 1 and 0.
        point = (point + 1) % firingPoints.size();
        if (!enemy || !from) continue;
        Fire(*enemy, Poolable::TryGetPoolable(attack), *from);
    }
}

void Launcher::Launch(Targetable& enemy, const SceneObject& attack, std::span<const Ref<Transform>> firingPoints) {
    if (Transform* from = GetRandomTransform(firingPoints)) Launch(enemy, attack, *from);
}

void Launcher::PlayParticles(ParticleSystem* particleSystemToPlay, Vector3 origin, Vector3 lookPosition) {
    if (!particleSystemToPlay) return;
    Transform& t = particleSystemToPlay->GetTransform();
    t.SetPosition(origin);
    // At zero distance there is no direction to face, so the old rotation stays.
    if (math::Distance(origin, lookPosition) > 0) t.LookAt(lookPosition);
    particleSystemToPlay->Play();
}

std::span<const Ref<CollisionShape>> Launcher::ShooterColliders() {
    if (m_ShooterFound) return m_ShooterColliders;
    // Set before the search, so a launcher with no damageable parent is not searched again; shapes
    // added later are not picked up either.
    m_ShooterFound = true;
    for (SceneObject* at = &Owner(); at; at = at->Parent()) {
        // Climbs from the launcher's own object to the nearest damageable one and takes the shapes
        // of that object alone.
        if (!at->GetComponent<DamageableBehaviour>()) continue;
        for (const auto& component : at->Components())
            if (auto* shape = dynamic_cast<CollisionShape*>(component.get()); shape && !shape->IsTrigger())
                m_ShooterColliders.emplace_back(shape);
        break;
    }
    return m_ShooterColliders;
}

Transform* Launcher::GetRandomTransform(std::span<const Ref<Transform>> launchPoints) {
    if (launchPoints.empty()) return nullptr;
    return launchPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(launchPoints.size())))].Get();
}

}  // namespace hb
