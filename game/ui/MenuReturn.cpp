/*
 * Fetches the record from per-engine state, so callers share one.
 */
#include "game/ui/MenuReturn.h"

#include "engine/scene/EngineState.h"

namespace hb {

MenuReturn& MenuReturn::Current() { return CurrentEngineState<MenuReturn>(); }

}  // namespace hb
