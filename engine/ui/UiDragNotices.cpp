/*
 * Registers the drag-event component without fields of its own.
 */
#include "engine/ui/UiDragNotices.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(UiDragNotices) { type.Base<Component>(); }

}  // namespace hb
