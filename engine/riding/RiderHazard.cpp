/*
 * Announces a hit on a hazard and, if asked, switches its object off.
 */
#include "engine/riding/RiderHazard.h"

#include "engine/content/TypeRegistry.h"

#include "engine/base/SceneObject.h"

namespace hb {

HB_REGISTER(RiderHazard) {
    type.Base<Component>();
    type.Field("damage", &RiderHazard::damage);
    type.Field("switchOffOnHit", &RiderHazard::switchOffOnHit);
    type.Field("hit", &RiderHazard::hit);
}

void RiderHazard::Hit() {
    hit.Invoke();
    // Comes after the event, so listeners run while the object is still active.
    if (switchOffOnHit) Owner().SetActive(false);
}

}  // namespace hb
