/*
 * Registers the group's alpha and its two switches with the type registry under string names, as a
 * Component.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(CanvasGroup) {
    type.Base<Component>();
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksPointer", &CanvasGroup::blocksPointer);
}

}  // namespace hb
