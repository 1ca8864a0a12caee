/*
 * Calls Send when the entering shape's object or one of its parents holds a PlayerCharacter; other
 * shapes are ignored.
 */
#include "game/world/SendOnTriggerEnter.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "game/world/PlayerCharacter.h"

namespace hb {

HB_REGISTER(SendOnTriggerEnter) { type.Base<GameCommandSender>(); }

void SendOnTriggerEnter::OnTriggerEntered(CollisionShape& other) {
    if (other.Owner().GetComponentInParent<PlayerCharacter>()) Send();
}

}  // namespace hb
