#include "game/data/PlayerList.h"

namespace hb {

HB_REGISTER(PlayerList) {
    type.Base<DataAsset>();
    type.Field("players", &PlayerList::players);
}

}  // namespace hb
