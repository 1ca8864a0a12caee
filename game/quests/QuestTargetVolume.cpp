/*
 * Keeps a target list in step with trigger contacts: entering appends and notifies the target,
 * leaving removes and notifies it. A target can also be destroyed or deactivated while listed, so
 * the subclasses call CleanTargetList before acting.
 */
#include "game/quests/QuestTargetVolume.h"

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "engine/quests/QuestTarget.h"

namespace hb {

HB_REGISTER(QuestTargetVolume) { type.Base<Component>(); }

void QuestTargetVolume::OnTriggerEntered(CollisionShape& other) {
    QuestTarget* target = other.GetComponent<QuestTarget>();
    if (!target) return;
    m_targets.emplace_back(target);
    target->Target();
}

void QuestTargetVolume::OnTriggerExited(CollisionShape& other) {
    QuestTarget* target = other.GetComponent<QuestTarget>();
    if (!target) return;
    auto it = std::find_if(m_targets.begin(), m_targets.end(), [target](const Ref<QuestTarget>& t) { return t == target; });
    // Takes out one entry per exit, so a target listed twice stays listed once.
    if (it != m_targets.end()) m_targets.erase(it);
    target->Untarget();
}

void QuestTargetVolume::CleanTargetList() {
    std::erase_if(m_targets, [](const Ref<QuestTarget>& t) { return !t || !t->Owner().ActiveInHierarchy(); });
}

}  // namespace hb
