/*
 * Registers a level's four authored text fields, with sceneName marked as naming a scene.
 */
#include "game/data/LevelItem.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(LevelItem) {
    type.Field("id", &LevelItem::id);
    type.Field("name", &LevelItem::name);
    type.Field("description", &LevelItem::description);
    type.Field("sceneName", &LevelItem::sceneName).NamesScene();
}

}  // namespace hb
