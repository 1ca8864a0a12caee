#pragma once
// Battle money for a kill: an enemy killed by the other side drops `lootDropped` coins
// into the level's money. Enemies that reach the base are removed, not killed, and a
// death without a hostile cause pays nothing.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/health/HealthChangeInfo.h"

namespace hb {

class DamageableBehaviour;

class LootDrop : public Component {
public:
    int32_t lootDropped = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDeath(HealthChangeInfo info);

    Ref<DamageableBehaviour> m_DamageableBehaviour;
    bool m_Subscribed = false;
};

}  // namespace hb
