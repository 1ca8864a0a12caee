/*
 * Registers the weapon vector with the reflection system as a data asset.
 */
#include "game/data/WeaponList.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(WeaponList) {
    type.Base<DataAsset>();
    type.Field("weapons", &WeaponList::weapons);
}

}  // namespace hb
