/*
 * Registers the two authored fields that the start hook passes to the decoration code.
 */
#include "game/stable/WornDecorations.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(WornDecorations) {
    type.Base<Component>();
    type.Field("horseIndex", &WornDecorations::horseIndex);
    type.Field("items", &WornDecorations::items);
}

}  // namespace hb
