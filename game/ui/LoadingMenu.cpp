/*
 * Runs one scene load at a time behind the loading page. Load starts the operation and keeps it in
 * progress, which doubles as the busy flag; the operation's own reports and the Follow routine
 * both drive the slider. When a load fails, Follow clears progress and hides the page.
 */
#include "game/ui/LoadingMenu.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/ContentScenes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "game/ui/TowerDefenseMainMenu.h"

namespace hb {

HB_REGISTER(LoadingMenu) {
    type.Base<SimpleMainMenuPage>();
    type.Field("loadingSlider", &LoadingMenu::loadingSlider);
    type.Method("Load", &LoadingMenu::Load);
}

void LoadingMenu::Load(const std::string& levelName) {
    if (IsLoading()) {
        Log::Info("[UI] '{}' is already loading; '{}' is ignored", progress->SceneName(), levelName);
        return;
    }
    SceneManager& scenes = Engine::Current().Scenes();
    // The build list is read again only for a scene the manager lacks. With no menu above this
    // page, the request goes on to LoadSceneAsync like any other.
    if (!scenes.HasScene(levelName) && IsNotBuiltYet(levelName)) {
        if (TowerDefenseMainMenu* menu = TowerDefenseMainMenu::OfHierarchy(Owner())) {
            menu->ShowComingSoon(levelName);
            return;
        }
    }
    std::shared_ptr<SceneLoadOperation> operation = scenes.LoadSceneAsync(levelName);
    // Returning here leaves the page hidden and progress empty, so the next request is accepted.
    if (!operation) return;
    if (TowerDefenseMainMenu* menu = TowerDefenseMainMenu::OfHierarchy(Owner())) menu->RememberWhereLeft();
    progress = operation;
    operation->progressed.Subscribe(this, &LoadingMenu::ShowProgress);
    SimpleMainMenuPage::Show();
    StartRoutine(Follow(std::move(operation)));
}

void LoadingMenu::ShowProgress(float value) {
    if (Slider* slider = loadingSlider.Get()) slider->SetValue(value);
}

void LoadingMenu::OnDestroy() {
    // The operation is shared and may outlive this page, so its subscription to this object must
    // end here.
    if (progress) progress->progressed.Unsubscribe(this, &LoadingMenu::ShowProgress);
}

bool LoadingMenu::IsNotBuiltYet(const std::string& sceneName) {
    std::vector<ContentProblem> problems;  // the validator reports them
    std::vector<std::string> notBuiltYet;
    (void)ReadSceneList(CurrentContent().Directory(), problems, &notBuiltYet);
    return std::find(notBuiltYet.begin(), notBuiltYet.end(), sceneName) != notBuiltYet.end();
}

Routine LoadingMenu::Follow(std::shared_ptr<SceneLoadOperation> operation) {
    while (!operation->IsDone()) {
        if (Slider* slider = loadingSlider.Get()) {
            Log::Info("[UI] Loading '{}': {}", operation->SceneName(), operation->Progress());
            slider->SetValue(operation->Progress());
        }
        co_await WaitSeconds{0.1f};
    }
    // Only a failed load comes back here: a good one replaced this scene.
    operation->progressed.Unsubscribe(this, &LoadingMenu::ShowProgress);
    // Empties the busy flag; until then Load turns every request away.
    progress = nullptr;
    SimpleMainMenuPage::Hide();
}

}  // namespace hb
