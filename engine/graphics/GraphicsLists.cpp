/*
 * Looks up the renderer's lists in per-engine state, so engines do not share them.
 */
#include "engine/graphics/GraphicsLists.h"

#include "engine/scene/EngineState.h"

namespace hb {

GraphicsLists& GraphicsListsOf(Engine& engine) { return EngineState<GraphicsLists>(engine); }
GraphicsLists& CurrentGraphicsLists() { return GraphicsListsOf(Engine::Current()); }

}  // namespace hb
