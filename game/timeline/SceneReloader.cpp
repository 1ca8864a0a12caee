/*
 * Asks the scene manager to load the bound object's scene again, by name, when a clip reaches full
 * weight. The request flag is never lowered here, so one mixer instance asks at most once.
 */
#include "game/timeline/SceneReloader.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/timeline/TrackBlend.h"

namespace hb {

HB_REGISTER(SceneReloaderBehaviour) {}
HB_REGISTER(SceneReloaderClip) {
    type.Base<TrackClip>();
    SceneReloaderClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, SceneReloaderTrack) {
    type.Base<TimelineTrack>();
    SceneReloaderTrack::RegisterClips(type);
}

void SceneReloaderMixerBehaviour::Mix(SceneObject& object) {
    if (m_Requested) return;
    for (int i = 0; i < InputCount(); ++i) {
        if (!IsFullWeight(Input(i).weight)) continue;
        const Scene* scene = object.GetScene();
        // An object in no scene leaves the request open for a later mix.
        if (!scene) return;
        m_Requested = true;
        Engine::Current().Scenes().LoadSceneAsync(scene->Name());
        return;
    }
}

}  // namespace hb
