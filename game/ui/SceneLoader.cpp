#include "game/ui/SceneLoader.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/ui/MenuReturn.h"

namespace hb {

HB_REGISTER(SceneLoader) {
    type.Base<Component>();
    type.Field("sceneToLoadName", &SceneLoader::sceneToLoadName).NamesScene();
    type.Method("LoadScene", &SceneLoader::LoadScene);
    type.Method("RestartCurrentScene", &SceneLoader::RestartCurrentScene);
    type.Method("ReturnToMenu", &SceneLoader::ReturnToMenu);
}

void SceneLoader::LoadScene() { Engine::Current().Scenes().LoadScene(sceneToLoadName); }

void SceneLoader::RestartCurrentScene() {
    SceneManager& scenes = Engine::Current().Scenes();
    scenes.LoadScene(scenes.ActiveSceneName());
}

void SceneLoader::ReturnToMenu() {
    MenuReturn& where = MenuReturn::Current();
    if (where.sceneName.empty()) {
        LoadScene();
        return;
    }
    // The campaign's map has a scene of its own (the menu opening on it), which the same
    // pages reopen in; every other mode goes back to the menu it was started from.
    if (where.fromLevelMap && !sceneToLoadName.empty()) where.sceneName = sceneToLoadName;
    where.pending = true;
    Engine::Current().Scenes().LoadScene(where.sceneName);
}

}  // namespace hb
