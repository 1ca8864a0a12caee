/*
 * Copies the path agent's speed into an animator float each frame; the parameter name is hashed
 * once in OnCreate, so changing it later has no effect.
 */
#include "game/quests/WalkAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/PathAgent.h"

namespace hb {

HB_REGISTER(WalkAnimation) {
    type.Base<Component>();
    type.Field("parameter", &WalkAnimation::parameter);
}

void WalkAnimation::OnCreate() {
    m_Animator = GetComponent<Animator>();
    m_Agent = GetComponent<PathAgent>();
    m_Hash = Animator::StringToHash(parameter);
}

void WalkAnimation::OnFrame() {
    Animator* animator = m_Animator.Get();
    const PathAgent* agent = m_Agent.Get();
    if (animator && agent) animator->SetFloat(m_Hash, math::Magnitude(agent->Velocity()));
}

}  // namespace hb
