/*
 * Tracks the valid targets inside a trigger volume, picks the nearest as the current one and turns
 * a turret towards it. Trigger events add and remove entries, while OnFrame searches the list only
 * when there is no current target, then aims. Each tracked target has its `removed` event
 * subscribed on entry, and every path that drops a live target must unsubscribe it. Listeners
 * learn of entering, leaving, acquiring and losing through four events, which ResetTargetter
 * clears.
 */
#include "game/battle/affectors/Targetter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereShape.h"
#include "engine/scene/Time.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/health/Targetable.h"

namespace hb {

HB_REGISTER(Targetter) {
    type.Base<Component>();
    type.Field("turret", &Targetter::turret);
    type.Field("turretXRotationRange", &Targetter::turretXRotationRange);
    type.Field("onlyYTurretRotation", &Targetter::onlyYTurretRotation);
    type.Field("searchRate", &Targetter::searchRate);
    type.Field("idleRotationSpeed", &Targetter::idleRotationSpeed);
    type.Field("idleCorrectionTime", &Targetter::idleCorrectionTime);
    type.Field("attachedCollider", &Targetter::attachedCollider);
    type.Field("idleWaitTime", &Targetter::idleWaitTime);
}

namespace {

// Into (-180, 180].
float WrapPitch(float degrees) {
    // The remainder keeps its sign and stays within one turn, so a single correction is enough:
    // 350 becomes -10, and -200 becomes 160.
    float x = std::fmod(degrees, 360.0f);
    if (x < -180) x += 360;
    else if (x > 180) x -= 360;
    return x;
}

}  // namespace

Targetable* TargetableOf(const CollisionShape& shape) {
    // The shape's own object is asked first, then the object of the body it belongs to, so a shape
    // on a child object still leads to its target.
    if (auto* t = shape.Owner().GetComponent<Targetable>()) return t;
    const PhysicsBody* body = shape.AttachedBody();
    return body ? body->Owner().GetComponent<Targetable>() : nullptr;
}

float Targetter::effectRadius() const {
    // A missing collider fails both casts, as does any other kind of shape, and gives a radius of
    // 0.
    const CollisionShape* shape = attachedCollider.Get();
    if (const auto* sphere = dynamic_cast<const SphereShape*>(shape)) return sphere->radius;
    if (const auto* capsule = dynamic_cast<const CapsuleShape*>(shape)) return capsule->radius;
    return 0;
}

bool Targetter::IsTargetableValid(const Targetable* targetable) const {
    if (!targetable) return false;
    const IAlignmentProvider* other = const_cast<Targetable*>(targetable)->configuration.alignmentProvider();
    // A target is refused only when both sides are known and ours cannot harm the other; a missing
    // side on either end counts as valid.
    if (!other || !alignment) return true;
    return alignment->CanHarm(other);
}

std::vector<Ref<Targetable>>::iterator Targetter::FindShared(const DamageableBehaviour* target) {
    return std::find_if(m_TargetsInRange.begin(), m_TargetsInRange.end(), [target](const Ref<Targetable>& entry) {
        const Targetable* t = entry.Get();
        // Matches by the address of the configuration, not by pointer type, so a
        // DamageableBehaviour from an event can be found among Targetable entries. Entries whose
        // target is gone never match.
        return t && &t->configuration == &target->configuration;
    });
}

// Other volumes are not bodies: an enemy's own search volume must not count as the enemy.
void Targetter::OnTriggerEntered(CollisionShape& other) {
    if (other.IsTrigger()) return;
    Targetable* targetable = TargetableOf(other);
    if (!IsTargetableValid(targetable)) return;
    // A target with several shapes in the volume is tracked once.
    if (FindShared(targetable) != m_TargetsInRange.end()) return;
    MakeRoomForOneMore();
    // Takes the target off the list when it is removed while still inside the volume. The entering
    // event comes last, so its listeners already find the target tracked.
    targetable->removed.Subscribe(this, &Targetter::OnTargetRemoved);
    m_TargetsInRange.emplace_back(targetable);
    if (targetEntersRange.HasSubscribers()) targetEntersRange.Raise(targetable);
}

// A volume that outgrows its room has met a herd: room for every enemy on the field at
// once, so the crowds of a warm battle meet no new high in it.
void Targetter::MakeRoomForOneMore() {
    if (m_TargetsInRange.size() < m_TargetsInRange.capacity()) return;
    const LevelManager* level = LevelManager::instance();
    // A negative count is raised to 0 before the cast, since as an unsigned size it would become
    // enormous.
    const size_t enemies = level ? static_cast<size_t>(std::max(level->numberOfEnemies(), 0)) : 0;
    // Takes the largest of the three: a full list of 20 grows to 50 with 50 enemies on the field,
    // but to 40 with only 10, as long as k_FirstRoom is smaller. k_FirstRoom covers the empty
    // list, where doubling gives 0.
    m_TargetsInRange.reserve(std::max({2 * m_TargetsInRange.size(), enemies, size_t{k_FirstRoom}}));
}

void Targetter::OnTriggerExited(CollisionShape& other) {
    if (other.IsTrigger()) return;
    Targetable* targetable = TargetableOf(other);
    if (!IsTargetableValid(targetable)) return;
    auto it = FindShared(targetable);
    if (it == m_TargetsInRange.end()) return;  // not tracked: nothing to give back
    m_TargetsInRange.erase(it);
    if (targetExitsRange.HasSubscribers()) targetExitsRange.Raise(targetable);
    // Both branches unsubscribe from `removed`; the current target goes through OnTargetRemoved,
    // because its loss must also be announced and the aim state reset.
    if (targetable == m_CurrrentTargetable.Get()) OnTargetRemoved(targetable);
    else targetable->removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
}

// Runs both as the handler of `removed` and as a direct call from OnTriggerExited. It does not
// raise targetExitsRange itself: a removed enemy gives only lostTarget, and only if it was the
// current one.
void Targetter::OnTargetRemoved(DamageableBehaviour* target) {
    target->removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
    const Targetable* current = m_CurrrentTargetable.Get();
    if (current && &current->configuration == &target->configuration) {
        // Raised while the current target is still set, so listeners can still ask which one is
        // being lost.
        if (lostTarget.HasSubscribers()) lostTarget.Raise();
        m_HadTarget = false;
        if (auto it = FindShared(target); it != m_TargetsInRange.end()) m_TargetsInRange.erase(it);
        m_CurrrentTargetable = nullptr;
        m_XRotationCorrectionTime = 0;
        return;
    }
    if (auto it = FindShared(target); it != m_TargetsInRange.end()) m_TargetsInRange.erase(it);
}

void Targetter::ResetTargetter() {
    // Must come before the list is cleared, because the list is the only record of which targets
    // were subscribed to.
    UnsubscribeAll();
    m_TargetsInRange.clear();
    m_CurrrentTargetable = nullptr;
    targetEntersRange.Clear();
    targetExitsRange.Clear();
    acquiredTarget.Clear();
    lostTarget.Clear();
    if (Transform* t = turret.Get()) t->SetLocalRotation(Quaternion{1, 0, 0, 0});
}

void Targetter::UnsubscribeAll() {
    for (const Ref<Targetable>& entry : m_TargetsInRange)
        if (Targetable* t = entry.Get()) t->removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
}

void Targetter::OnDestroy() {
    // Otherwise targets that outlive this volume would keep a handler to a destroyed object.
    UnsubscribeAll();
    m_TargetsInRange.clear();
}

void Targetter::OnStart() {
    // Room for a crowd at once, so a herd walking into range grows no list mid-battle.
    m_TargetsInRange.reserve(k_FirstRoom);
    m_SearchTimer = searchRate;
    m_WaitTimer = idleWaitTime;
}

void Targetter::OnFrame() {
    m_SearchTimer -= Time::DeltaTime();
    // The timer also runs while a target is held. With a searchRate of 0.5, a target lost after 2
    // seconds is replaced at the next frame, but one lost after 0.2 seconds leaves 0.3 to wait. A
    // search that finds nobody does not restart the timer, so it is repeated each frame.
    if (m_SearchTimer <= 0 && !m_CurrrentTargetable && !m_TargetsInRange.empty()) {
        m_CurrrentTargetable = GetNearestTargetable();
        if (Targetable* found = m_CurrrentTargetable.Get()) {
            if (acquiredTarget.HasSubscribers()) acquiredTarget.Raise(found);
            m_SearchTimer = searchRate;
        }
    }
    AimTurret();
    m_HadTarget = static_cast<bool>(m_CurrrentTargetable);
}

Targetable* Targetter::GetNearestTargetable() {
    const Vector3 here = GetTransform().Position();
    Targetable* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // Walks backwards so that erasing an entry does not shift those still to be visited. Gone and
    // dead targets are pruned on the way. Among equal distances the later entry wins: for 5, 3, 3
    // the last one is returned.
    for (size_t i = m_TargetsInRange.size(); i-- > 0;) {
        Targetable* t = m_TargetsInRange[i].Get();
        if (!t || t->isDead()) {
            if (t) t->removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
            m_TargetsInRange.erase(m_TargetsInRange.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float distance = math::Distance(t->position(), here);
        if (distance < best) {
            best = distance;
            nearest = t;
        }
    }
    return nearest;
}

void Targetter::AimTurret() {
    Transform* aimed = turret.Get();
    if (!aimed) return;
    const float dt = Time::DeltaTime();
    if (const Targetable* target = m_CurrrentTargetable.Get()) {
        m_WaitTimer = idleWaitTime;
        Vector3 aim = target->position();
        if (onlyYTurretRotation) aim.y = aimed->Position().y;
        const Vector3 look = aim - aimed->Position();
        // A target exactly at the turret's position gives no direction to look in, so the rotation
        // stays as it is.
        if (glm::dot(look, look) <= 0) return;
        Vector3 euler = math::ToEuler(math::LookRotation(look, math::kUp));
        // Wrapping must come before the clamp: with a range of -20 to 20, a pitch of 350 is really
        // -10 and is kept, while unwrapped it would be forced to 20.
        euler.x = std::clamp(WrapPitch(euler.x), turretXRotationRange.x, turretXRotationRange.y);
        aimed->SetEulerAngles(euler);
        return;
    }
    if (m_WaitTimer > 0) {
        m_WaitTimer -= dt;
        // Picked once, when the wait runs out, and kept for the whole idle turn. The sign gives
        // the direction: a random value of 0.75 with an idleRotationSpeed of 40 gives 20 degrees
        // per second.
        if (m_WaitTimer <= 0) m_CurrentRotationSpeed = (Random::Value() * 2 - 1) * idleRotationSpeed;
        return;
    }
    const Vector3 euler = aimed->EulerAngles();
    // Wrapped so that the pitch levels out the short way: 350 is taken as -10, and half a
    // correction brings it to -5, not to 175.
    const float x = WrapPitch(euler.x);
    const float c = m_XRotationCorrectionTime;
    m_XRotationCorrectionTime = std::clamp((c + dt) / idleCorrectionTime, 0.0f, 1.0f);
    aimed->SetEulerAngles(Vector3{x + (0 - x) * std::clamp(c, 0.0f, 1.0f), euler.y + m_CurrentRotationSpeed * dt, euler.z});
}

}  // namespace hb
