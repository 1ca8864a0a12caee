/*
 * Looks a scene name up in the build's scenes once, at start, and switches the badge on or off to
 * match.
 */
#include "game/ui/ComingSoonBadge.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"

namespace hb {

HB_REGISTER(ComingSoonBadge) {
    type.Base<Component>();
    type.Field("sceneName", &ComingSoonBadge::sceneName);
    type.Field("badge", &ComingSoonBadge::badge);
}

void ComingSoonBadge::OnStart() {
    if (SceneObject* mark = badge.Get()) mark->SetActive(!Engine::Current().Scenes().HasScene(sceneName));
}

}  // namespace hb
