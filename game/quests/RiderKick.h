#pragma once
// The rider's kick: each attack press read through PlayerInput (Fire1, or the on-screen
// button of that name) fires the animator trigger `trigger` and raises `kicked`, which the
// scene wires to the kick volume's QuestAttacker.Damage. A kick within `cooldown` seconds
// of the last one is ignored.
#include <string>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"

namespace hb {

class Animator;

class RiderKick final : public Component {
    HB_REFLECT(RiderKick)

public:
    Ref<Animator> animator;  // may be empty
    std::string trigger = "Kick";
    float cooldown = 0.5f;
    WiredEvent kicked;

    void Kick();

protected:
    void OnFrame() override;

private:
    bool m_WasAttacking = false;
    double m_LastKick = -1e9;
};

}  // namespace hb
