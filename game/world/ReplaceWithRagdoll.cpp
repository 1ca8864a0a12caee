#include "game/world/ReplaceWithRagdoll.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/world/EnemyController.h"
#include "game/world/RigidbodyDelayedForce.h"

namespace hb {

HB_REGISTER(ReplaceWithRagdoll) {
    type.Base<Component>();
    type.Field("ragdollTemplate", &ReplaceWithRagdoll::ragdollTemplate);
    type.Method("Replace", &ReplaceWithRagdoll::Replace);
}

namespace {

void Match(const SceneObject& enemy, SceneObject& copy) {
    copy.GetTransform().SetRotation(enemy.GetTransform().Rotation());
    copy.GetTransform().SetPosition(enemy.GetTransform().Position());
}

}  // namespace

// Depth first over the enemy's bones: down only where both nodes have children, across
// only where both parents have a next child, up otherwise; never above the two roots, so
// the walk ends on every pair of hierarchies and never strays into the scene around them.
void ReplaceWithRagdoll::Pose(const SceneObject& enemy, SceneObject& copy) {
    Match(enemy, copy);
    const SceneObject* e = &enemy;
    SceneObject* c = &copy;
    while (true) {
        if (e->ChildCount() > 0 && c->ChildCount() > 0) {
            e = e->Child(0);
            c = c->Child(0);
        } else {
            bool moved = false;
            while (e != &enemy && c != &copy) {
                const int next = e->SiblingIndex() + 1;
                if (next < e->Parent()->ChildCount() && next < c->Parent()->ChildCount()) {
                    e = e->Parent()->Child(next);
                    c = c->Parent()->Child(next);
                    moved = true;
                    break;
                }
                e = e->Parent();
                c = c->Parent();
            }
            if (!moved) return;
        }
        if (e->name == c->name) Match(*e, *c);
    }
}

void ReplaceWithRagdoll::Replace() {
    if (m_Replaced) return;
    SceneObject* source = ragdollTemplate.Get();
    if (!source) {
        Log::Warning("ReplaceWithRagdoll on '{}' has no ragdoll template; the enemy stays", Owner().name);
        return;
    }
    m_Replaced = true;
    SceneObject& copy = CopyOf(*source);
    copy.GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    copy.SetActive(false);

    auto& force = copy.AddComponent<RigidbodyDelayedForce>();
    const EnemyController* controller = GetComponent<EnemyController>();
    force.forceToAdd = controller ? controller->ExternalForce() : Vector3{0};

    Pose(Owner(), copy);
    copy.SetActive(true);
    m_Ragdoll = &copy;
    Engine::Current().Destroy(&Owner());
}

}  // namespace hb
