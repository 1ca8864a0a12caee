/*
 * Registers the component by name, with no fields for content to set.
 */
#include "game/ui/MouseScroll.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(MouseScroll) {
    type.Base<Component>();
}

}  // namespace hb
