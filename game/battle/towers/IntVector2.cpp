/*
 * Registers both coordinates by name with the type registry.
 */
#include "game/battle/towers/IntVector2.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(IntVector2) {
    type.Field("x", &IntVector2::x);
    type.Field("y", &IntVector2::y);
}

}  // namespace hb
