/*
 * Registers levels alone; OnAfterLoad rebuilds the id map from it.
 */
#include "game/data/LevelList.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(LevelList) {
    type.Base<DataAsset>();
    type.Field("levels", &LevelList::levels);
}

}  // namespace hb
