/*
 * Declares a horse's fields to the type registry by name, marking sceneName as naming a scene and
 * bounding cost below at 0.
 */
#include "game/data/PlayerItem.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(PlayerItem) {
    type.Field("id", &PlayerItem::id);
    type.Field("name", &PlayerItem::name);
    type.Field("description", &PlayerItem::description);
    type.Field("sceneName", &PlayerItem::sceneName).NamesScene();
    type.Field("cost", &PlayerItem::cost).AtLeast(0);
    type.Field("horseTemplate", &PlayerItem::horseTemplate);
}

}  // namespace hb
