/*
 * Both methods are registered for wired controls and end in the engine's scene manager: one passes
 * the authored name, the other asks for the active scene's name and loads that again.
 */
#include "game/ui/SceneLoader.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"

namespace hb {

HB_REGISTER(SceneLoader) {
    type.Base<Component>();
    type.Field("sceneToLoadName", &SceneLoader::sceneToLoadName).NamesScene();
    type.Method("LoadScene", &SceneLoader::LoadScene);
    type.Method("RestartCurrentScene", &SceneLoader::RestartCurrentScene);
}

void SceneLoader::LoadScene() { Engine::Current().Scenes().LoadScene(sceneToLoadName); }

void SceneLoader::RestartCurrentScene() {
    SceneManager& scenes = Engine::Current().Scenes();
    scenes.LoadScene(scenes.ActiveSceneName());
}

}  // namespace hb
