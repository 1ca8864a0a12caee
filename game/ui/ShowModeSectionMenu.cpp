/*
 * Takes a scene name from a wired control to the loading page of the menu above this page, so the
 * load starts there and not directly in the scene manager. The menu is looked up from the page's
 * root on each call.
 */
#include "game/ui/ShowModeSectionMenu.h"

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "game/ui/LoadingMenu.h"
#include "game/ui/TowerDefenseMainMenu.h"

namespace hb {

HB_REGISTER(ShowModeSectionMenu) {
    type.Base<SimpleMainMenuPage>();
    type.Field("OpenWorldSceneName", &ShowModeSectionMenu::OpenWorldSceneName).NamesScene();
    type.Field("HorseRacingSceneName", &ShowModeSectionMenu::HorseRacingSceneName).NamesScene();
    type.Method("LoadOpenWorldScene", &ShowModeSectionMenu::LoadOpenWorldScene);
    type.Method("LoadHorseRacingScene", &ShowModeSectionMenu::LoadHorseRacingScene);
}

void ShowModeSectionMenu::LoadOpenWorldScene() { LoadThroughMenu(OpenWorldSceneName); }

void ShowModeSectionMenu::LoadHorseRacingScene() { LoadThroughMenu(HorseRacingSceneName); }

void ShowModeSectionMenu::LoadThroughMenu(const std::string& sceneName) {
    TowerDefenseMainMenu* menu = TowerDefenseMainMenu::OfHierarchy(Owner());
    // One null result covers both a missing controller and a controller with no loading page set;
    // no load begins in either case.
    LoadingMenu* loading = menu ? menu->loadingMenu.Get() : nullptr;
    if (!loading) {
        Log::Warning("[UI] '{}': no menu with a loading page above it; cannot load '{}'", Owner().name, sceneName);
        return;
    }
    loading->Load(sceneName);
}

}  // namespace hb
