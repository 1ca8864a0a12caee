/*
 * Forwards to the current engine, acting on the component's whole scene object rather than the
 * component alone.
 */
#include "game/core/Singleton.h"

#include "engine/scene/Engine.h"

namespace hb::singleton_detail {

void DestroyObjectOf(Component& duplicate) { Engine::Current().Destroy(&duplicate.Owner()); }

void KeepObjectAcrossScenes(Component& component) { Engine::Current().KeepAcrossScenes(component.Owner()); }

}  // namespace hb::singleton_detail
