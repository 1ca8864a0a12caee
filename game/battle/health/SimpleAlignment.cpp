/*
 * Settles whether one side may harm another by looking for the target in the attacker's own list,
 * so harm runs one way unless each lists the other.
 */
#include "game/battle/health/SimpleAlignment.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(SimpleAlignment) {
    type.Base<DataAsset>();
    type.Field("opponents", &SimpleAlignment::opponents);
}

bool SimpleAlignment::CanHarm(const IAlignmentProvider* other) const {
    if (!other) return true;
    const auto* simple = dynamic_cast<const SimpleAlignment*>(other);
    if (!simple) return false;
    // Compares identity, not content; an empty list harms no other SimpleAlignment, nor its own
    // side.
    for (const Ref<SimpleAlignment>& opponent : opponents)
        if (opponent.Get() == simple) return true;
    return false;
}

}  // namespace hb
