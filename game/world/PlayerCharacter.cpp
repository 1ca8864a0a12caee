/*
 * Registers the single player character and returns it to its starting pose after its hit points
 * run out. OnStart records the pose, the died event leads to Respawn, and Respawn schedules
 * PutBack after the delay. The m_Respawning flag spans that wait and is what other code reads
 * through IsRespawning.
 */
#include "game/world/PlayerCharacter.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsBody.h"
#include "game/world/CharacterDamageable.h"

namespace hb {

HB_REGISTER(PlayerCharacter) {
    type.Base<Component>();
    type.Field("respawnDelay", &PlayerCharacter::respawnDelay);
    type.Method("Respawn", &PlayerCharacter::Respawn);
}

namespace {
Ref<PlayerCharacter> s_Instance;
}

PlayerCharacter* PlayerCharacter::Instance() noexcept { return s_Instance.Get(); }

void PlayerCharacter::OnCreate() {
    if (PlayerCharacter* other = s_Instance.Get(); other && other != this) {
        Log::Error("There can be only one PlayerCharacter; '{}' keeps the part and '{}' is ignored.", other->Owner().name,
                   Owner().name);
        return;
    }
    s_Instance = Ref<PlayerCharacter>(this);
}

void PlayerCharacter::OnEnable() {
    if (auto* damageable = GetComponent<CharacterDamageable>()) damageable->died.Subscribe(this, &PlayerCharacter::Died);
}

// Mirrors OnEnable, so switching the component off and on does not leave a second subscription
// behind.
void PlayerCharacter::OnDisable() {
    if (auto* damageable = GetComponent<CharacterDamageable>()) damageable->died.Unsubscribe(this, &PlayerCharacter::Died);
}

void PlayerCharacter::OnStart() {
    m_StartPosition = GetTransform().Position();
    m_StartRotation = GetTransform().Rotation();
}

Vector3 PlayerCharacter::Position() const { return GetTransform().Position(); }

void PlayerCharacter::Died(CharacterDamageable&) { Respawn(); }

void PlayerCharacter::Respawn() {
    // A further call during the delay is dropped, so only one PutBack is pending and the delay is
    // not extended.
    if (m_Respawning) return;
    m_Respawning = true;
    RunAfter(respawnDelay, [this] { PutBack(); });
}

void PlayerCharacter::PutBack() {
    GetTransform().SetPositionAndRotation(m_StartPosition, m_StartRotation);
    if (auto* body = GetComponent<PhysicsBody>()) {
        // Without this the body would carry its earlier motion on from the starting point.
        body->SetVelocity(Vector3{0});
        body->SetAngularVelocity(Vector3{0});
    }
    if (auto* damageable = GetComponent<CharacterDamageable>()) damageable->ResetDamage();
    // Cleared last, so the character counts as respawning until its pose and hit points are
    // restored.
    m_Respawning = false;
}

}  // namespace hb
