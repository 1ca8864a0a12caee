#pragma once
// A wolf's mind: it walks its patrol points in turn until its scanner sees the player,
// then runs at the player and bites (the animator's "Attack" trigger, damage to the
// player's CharacterDamageable) every `attackInterval` seconds while within `attackDistance`. It
// gives up `loseTargetTime` seconds after it last saw the player. Blows to its own
// CharacterDamageable knock it back; when its hit points are gone it stops and its animator gets
// the "Dead" trigger (the state behind it swaps the wolf for its ragdoll on leaving).
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"
#include "game/world/TargetScanner.h"

namespace hb {

class Animator;
class CharacterDamageable;
class EnemyController;
class PlayerCharacter;

class EnemyBehaviour final : public Component {
    HB_REFLECT(EnemyBehaviour)

public:
    TargetScanner playerScanner;
    std::vector<Vector3> patrolPoints;  // world positions
    float attackDistance = 1.8f;
    float attackInterval = 1.2f;
    int attackDamage = 1;
    float loseTargetTime = 3;
    float knockback = 6;  // metres per second of push per blow

    [[nodiscard]] bool IsChasing() const noexcept { return m_Target.Get() != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Hurt(CharacterDamageable& self);
    void Died(CharacterDamageable& self);
    void Patrol(EnemyController& controller);

    Ref<PlayerCharacter> m_Target;
    double m_LastSeen = -1e9;
    double m_LastAttack = -1e9;
    size_t m_NextPoint = 0;
    bool m_Dead = false;
};

}  // namespace hb
