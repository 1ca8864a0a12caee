/*
 * Chooses on each frame between patrolling, running at the player and standing to bite, and leaves
 * the walking itself to EnemyController. What it sees and what it remembers are kept apart: the
 * scanner refreshes m_Target and m_LastSeen, and the choice is made from those. Events from its
 * own CharacterDamageable come in from the side: Hurt adds a push, and Died sets m_Dead, which
 * ends the choosing.
 */
#include "game/world/EnemyBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/world/CharacterDamageable.h"
#include "game/world/EnemyController.h"
#include "game/world/PlayerCharacter.h"

namespace hb {

HB_REGISTER(EnemyBehaviour) {
    type.Base<Component>();
    type.Field("playerScanner", &EnemyBehaviour::playerScanner);
    type.Field("patrolPoints", &EnemyBehaviour::patrolPoints);
    type.Field("attackDistance", &EnemyBehaviour::attackDistance);
    type.Field("attackInterval", &EnemyBehaviour::attackInterval);
    type.Field("attackDamage", &EnemyBehaviour::attackDamage);
    type.Field("loseTargetTime", &EnemyBehaviour::loseTargetTime);
    type.Field("knockback", &EnemyBehaviour::knockback);
}

void EnemyBehaviour::OnEnable() {
    // Subscribed while enabled and removed in OnDisable with the same pairs, so enabling again
    // does not deliver a blow twice.
    if (auto* self = GetComponent<CharacterDamageable>()) {
        self->hitPointsChanged.Subscribe(this, &EnemyBehaviour::Hurt);
        self->died.Subscribe(this, &EnemyBehaviour::Died);
    }
}

void EnemyBehaviour::OnDisable() {
    if (auto* self = GetComponent<CharacterDamageable>()) {
        self->hitPointsChanged.Unsubscribe(this, &EnemyBehaviour::Hurt);
        self->died.Unsubscribe(this, &EnemyBehaviour::Died);
    }
}

void EnemyBehaviour::OnFrame() {
    auto* controller = GetComponent<EnemyController>();
    if (m_Dead || !controller) return;
    const double now = Time::GameTime();
    if (PlayerCharacter* seen = playerScanner.Detect(GetTransform(), false)) {
        m_Target = seen;
        m_LastSeen = now;
    }
    PlayerCharacter* target = m_Target.Get();
    // Checked after the scan, so a player who is seen while respawning is dropped in the same
    // frame. With loseTargetTime at 3, a player last seen at 10.0 is still chased at 13.0 and
    // given up on the first frame after it.
    if (target && (target->IsRespawning() || now - m_LastSeen > loseTargetTime)) {
        m_Target = nullptr;
        target = nullptr;
    }
    if (!target) {
        Patrol(*controller);
        return;
    }
    const Vector3 to = target->Position() - GetTransform().Position();
    // Height is left out, so a player on a step above counts as near when the ground distance is
    // short.
    if (math::Magnitude(Vector3{to.x, 0, to.z}) > attackDistance) {
        controller->SetDestination(target->Position());
        return;
    }
    controller->Stop();
    GetTransform().SetRotation(math::LookRotation(math::Normalized(Vector3{to.x, 0, to.z})));
    // The wolf has already stopped and turned by now, so it keeps facing the player between bites.
    // m_LastAttack starts far in the past, so the first bite comes as soon as the player is within
    // reach.
    if (now - m_LastAttack < attackInterval) return;
    m_LastAttack = now;
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("Attack");
    if (auto* victim = target->GetComponent<CharacterDamageable>()) victim->TakeDamage(attackDamage);
}

void EnemyBehaviour::Patrol(EnemyController& controller) {
    if (patrolPoints.empty()) {
        controller.Stop();
        return;
    }
    // A destination left over from a chase is walked to its end before the patrol resumes. Three
    // points are visited as 0, 1, 2, 0; the modulo in the index also covers a list that has become
    // shorter since the last call.
    if (!controller.HasDestination()) {
        controller.SetDestination(patrolPoints[m_NextPoint % patrolPoints.size()]);
        m_NextPoint = (m_NextPoint + 1) % patrolPoints.size();
    }
}

void EnemyBehaviour::Hurt(CharacterDamageable& self) {
    // ResetDamage raises the same event with full points, and that must not push the wolf.
    if (self.currentHitPoints >= self.maxHitPoints) return;
    auto* controller = GetComponent<EnemyController>();
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!controller || !player) return;
    Vector3 away = GetTransform().Position() - player->Position();
    away.y = 0;
    controller->AddForce(math::Normalized(away) * knockback);
}

void EnemyBehaviour::Died(CharacterDamageable&) {
    m_Dead = true;
    // OnFrame no longer steers once m_Dead is set, so without this the controller would walk on to
    // its last destination.
    if (auto* controller = GetComponent<EnemyController>()) controller->Stop();
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("Dead");
}

}  // namespace hb
