#include "game/data/LevelList.h"

namespace hb {

HB_REGISTER(LevelList) {
    type.Base<DataAsset>();
    type.Field("levels", &LevelList::levels);
}

}  // namespace hb
