/*
 * Registers a weapon's authored fields, with price bounded below by 0; unlike a level or a horse,
 * it names no scene.
 */
#include "game/data/WeaponItem.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(WeaponItem) {
    type.Field("id", &WeaponItem::id);
    type.Field("name", &WeaponItem::name);
    type.Field("description", &WeaponItem::description);
    type.Field("weaponTemplate", &WeaponItem::weaponTemplate);
    type.Field("price", &WeaponItem::price).AtLeast(0);
    type.Field("image", &WeaponItem::image);
}

}  // namespace hb
