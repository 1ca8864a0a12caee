/*
 * Turns the held state of the attack input into single kicks by comparing it with the previous
 * frame, then lets Kick apply the cooldown.
 */
#include "game/quests/RiderKick.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/world/PlayerInput.h"

namespace hb {

HB_REGISTER(RiderKick) {
    type.Base<Component>();
    type.Field("animator", &RiderKick::animator);
    type.Field("trigger", &RiderKick::trigger);
    type.Field("cooldown", &RiderKick::cooldown);
    type.Field("kicked", &RiderKick::kicked);
    type.Method("Kick", &RiderKick::Kick);
}

void RiderKick::OnFrame() {
    const PlayerInput* input = PlayerInput::Instance();
    const bool attacking = input && input->Attack();
    if (attacking && !m_WasAttacking) Kick();
    m_WasAttacking = attacking;
}

void RiderKick::Kick() {
    // With a cooldown of 0.5, a kick at 10.0 blocks one at 10.4; the ignored kick does not restart
    // the wait.
    if (Time::GameTime() - m_LastKick < cooldown) return;
    m_LastKick = Time::GameTime();
    if (Animator* a = animator.Get()) a->SetTrigger(trigger);
    kicked.Invoke();
}

}  // namespace hb
