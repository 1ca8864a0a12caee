/*
 * Hands a state exit on to the ReplaceWithRagdoll beside the animator; without one nothing
 * happens, and a repeated exit stops at Replace's own run-once flag.
 */
#include "game/world/ReplaceWithRagdollSMB.h"

#include "engine/anim/Animator.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Polymorphic.h"
#include "engine/content/TypeRegistry.h"
#include "game/world/ReplaceWithRagdoll.h"

namespace hb {

HB_REGISTER_KIND(StateBehaviour, ReplaceWithRagdollSMB) { type.Base<StateBehaviour>(); }

void ReplaceWithRagdollSMB::OnStateExited(Animator& animator, const StateInfo&) {
    if (auto* replace = animator.GetComponent<ReplaceWithRagdoll>()) replace->Replace();
}

}  // namespace hb
