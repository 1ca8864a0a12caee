/*
 * Registers the shared graphic settings; tint and owner hiding stay unregistered runtime state.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(UiGraphic) {
    type.Base<Component>();
    type.Field("color", &UiGraphic::color);
    type.Field("pointerTarget", &UiGraphic::pointerTarget);
}

}  // namespace hb
