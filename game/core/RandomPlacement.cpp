/*
 * Shifts and turns an object once in OnStart, adding random amounts to its authored local
 * placement.
 */
#include "game/core/RandomPlacement.h"

#include "engine/base/Random.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(RandomPlacement) {
    type.Base<Component>();
    type.Field("extents", &RandomPlacement::extents);
    type.Field("maxYaw", &RandomPlacement::maxYaw);
}

void RandomPlacement::OnStart() {
    Transform& t = GetTransform();
    // Braces fix the draw order as x, y, z, with yaw after; reordering the draws changes the
    // layout a seed gives.
    const Vector3 offset{Random::Range(-extents.x, extents.x), Random::Range(-extents.y, extents.y),
                         Random::Range(-extents.z, extents.z)};
    t.SetLocalPosition(t.LocalPosition() + offset);
    Vector3 angles = t.LocalEulerAngles();
    angles.y += Random::Range(-maxYaw, maxYaw);
    t.SetLocalEulerAngles(angles);
}

}  // namespace hb
