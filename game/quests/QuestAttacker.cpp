/*
 * Delays the effect of a kick: Damage starts a routine that prunes the list, waits, then attacks
 * what the list holds by then, including targets that entered meanwhile.
 */
#include "game/quests/QuestAttacker.h"

#include "engine/content/TypeRegistry.h"
#include "engine/quests/QuestTarget.h"

namespace hb {

HB_REGISTER(QuestAttacker) {
    type.Base<QuestTargetVolume>();
    type.Method("Damage", &QuestAttacker::Damage);
}

void QuestAttacker::Damage() { StartRoutine(Attack()); }

Routine QuestAttacker::Attack() {
    CleanTargetList();
    co_await WaitSeconds{0.4f};
    for (size_t i = 0; i < m_targets.size(); ++i)
        if (QuestTarget* target = m_targets[i].Get()) target->Attack();
}

}  // namespace hb
