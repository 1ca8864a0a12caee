#pragma once
// Swaps a beaten enemy for a ragdoll copy of `ragdollTemplate` (whose hierarchy mirrors
// the enemy's): every bone of the copy whose name matches takes the enemy bone's last
// world pose, the copy's bodies set off with the enemy controller's external force (none
// without a controller), and the enemy's object is destroyed. Runs once.
#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

class SceneObject;

class ReplaceWithRagdoll final : public Component {
    HB_REFLECT(ReplaceWithRagdoll)

public:
    Ref<SceneObject> ragdollTemplate;

    // Without a template it warns and the enemy stays.
    void Replace();
    // The ragdoll made by Replace, while it lives.
    [[nodiscard]] SceneObject* Ragdoll() const noexcept { return m_Ragdoll.Get(); }

    // Walks both hierarchies together and poses each matched copy node like its enemy node.
    static void Pose(const SceneObject& enemy, SceneObject& copy);

private:
    bool m_Replaced = false;
    Ref<SceneObject> m_Ragdoll;
};

}  // namespace hb
