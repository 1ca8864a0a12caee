#pragma once
// The game-mode page: showing and hiding switch only its canvas; its two loaders hand the
// open world and the horse race to the menu's loading page.
#include <string>

#include "game/ui/SimpleMainMenuPage.h"

namespace hb {

class ShowModeSectionMenu : public SimpleMainMenuPage {
public:
    std::string OpenWorldSceneName = "OpenWorld";
    std::string HorseRacingSceneName = "HorseRace";

    void Hide() override { SetPageVisible(false); }
    void Show() override { SetPageVisible(true); }

    void LoadOpenWorldScene();
    void LoadHorseRacingScene();

private:
    void LoadThroughMenu(const std::string& sceneName);
};

}  // namespace hb
