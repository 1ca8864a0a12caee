/*
 * Adds the authored step to the object's local Euler angles on each frame, with no scaling by
 * frame time.
 */
#include "game/ui/Rotator.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Rotator) {
    type.Base<Component>();
    type.Field("rotationSpeed", &Rotator::rotationSpeed);
}

void Rotator::OnFrame() {
    Transform& t = GetTransform();
    t.SetLocalEulerAngles(t.LocalEulerAngles() + rotationSpeed);
}

}  // namespace hb
