/*
 * Counts knocks down and picks the event by the count after the decrement: from 3, two knocks
 * raise hit and the third raises broken.
 */
#include "game/quests/Breakable.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Breakable) {
    type.Base<Component>();
    type.Field("hitPoints", &Breakable::hitPoints);
    type.Field("hit", &Breakable::hit);
    type.Field("broken", &Breakable::broken);
    type.Method("Hit", &Breakable::Hit);
}

void Breakable::Hit() {
    if (IsBroken()) return;
    --hitPoints;
    if (IsBroken()) broken.Invoke();
    else hit.Invoke();
}

}  // namespace hb
