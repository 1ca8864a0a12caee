/*
 * Pays the loot of an enemy into the level's currency when it dies by a side that can harm it. The
 * subscription to `died` lasts from OnEnable to OnDisable or the first death, and m_Subscribed
 * keeps it from being made or dropped twice.
 */
#include "game/battle/affectors/LootDrop.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/health/DamageableBehaviour.h"
#include "game/battle/level/LevelManager.h"

namespace hb {

HB_REGISTER(LootDrop) {
    type.Base<Component>();
    type.Field("lootDropped", &LootDrop::lootDropped);
}

void LootDrop::OnEnable() {
    if (!m_DamageableBehaviour) m_DamageableBehaviour = GetComponent<DamageableBehaviour>();
    DamageableBehaviour* owner = m_DamageableBehaviour.Get();
    if (!owner || m_Subscribed) return;
    owner->configuration.died.Subscribe(this, &LootDrop::OnDeath);
    m_Subscribed = true;
}

void LootDrop::OnDisable() {
    DamageableBehaviour* owner = m_DamageableBehaviour.Get();
    if (owner && m_Subscribed) owner->configuration.died.Unsubscribe(this, &LootDrop::OnDeath);
    m_Subscribed = false;
}

void LootDrop::OnDeath(HealthChangeInfo info) {
    DamageableBehaviour* owner = m_DamageableBehaviour.Get();
    if (!owner) return;
    // Dropped before the payout checks, so one enabled period pays at most once. The next OnEnable
    // subscribes again.
    owner->configuration.died.Unsubscribe(this, &LootDrop::OnDeath);
    m_Subscribed = false;
    const IAlignmentProvider* cause = info.damageAlignment;
    if (!cause || !cause->CanHarm(owner->configuration.alignmentProvider())) return;
    if (LevelManager* level = LevelManager::instance()) level->currency().AddCurrency(lootDropped);
}

}  // namespace hb
