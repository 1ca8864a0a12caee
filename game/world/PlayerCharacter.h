#pragma once
// The character the world's enemies look for: one live instance, its position, and
// whether it is respawning. When its CharacterDamageable (on the same object) runs out of hit
// points it respawns: for `respawnDelay` seconds it counts as respawning (enemies ignore
// it), then it is put back where it started, stopped, with its hit points filled up.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"

namespace hb {

class CharacterDamageable;

class PlayerCharacter final : public Component {
    HB_REFLECT(PlayerCharacter)

public:
    float respawnDelay = 2;  // seconds

    // The live instance, or null. A second one is refused with an error.
    [[nodiscard]] static PlayerCharacter* Instance() noexcept;
    [[nodiscard]] Vector3 Position() const;
    [[nodiscard]] bool IsRespawning() const noexcept { return m_Respawning; }
    void Respawn();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void Died(CharacterDamageable& damageable);
    void PutBack();

    Vector3 m_StartPosition{0};
    Quaternion m_StartRotation{1, 0, 0, 0};
    bool m_Respawning = false;
};

}  // namespace hb
