/*
 * Registers players alone; the id map is derived after each load.
 */
#include "game/data/PlayerList.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(PlayerList) {
    type.Base<DataAsset>();
    type.Field("players", &PlayerList::players);
}

}  // namespace hb
