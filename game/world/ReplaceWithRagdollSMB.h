#pragma once
// On the animator state of a beaten enemy: when the animator leaves it, the enemy is
// swapped for its ragdoll (the ReplaceWithRagdoll on the animator's object).
#include "engine/anim/StateBehaviour.h"
#include "engine/content/Reflect.h"

namespace hb {

class ReplaceWithRagdollSMB final : public StateBehaviour {
    HB_REFLECT(ReplaceWithRagdollSMB)

public:
    void OnStateExited(Animator& animator, const StateInfo& state) override;
};

}  // namespace hb
