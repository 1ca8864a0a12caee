#pragma once
// The main menu's controller: the page stack of the front end, the screen-visit analytics,
// the click sound, the shared confirmation dialog, and the back key (on the title page it
// asks whether to quit; elsewhere it goes back a page).
#include <string>

#include "game/ui/LevelSelectScreen.h"
#include "game/ui/LoadingMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ModelWindowScripts.h"
#include "game/ui/OptionsMenu.h"
#include "game/ui/PlayerSelectScreen.h"
#include "game/ui/ShowModeSectionMenu.h"
#include "game/ui/ShowShopMenu.h"
#include "game/ui/SimpleMainMenuPage.h"

namespace hb {

class TowerDefenseMainMenu : public MainMenu {
public:
    Ref<LoadingMenu> loadingMenu;
    Ref<ShowModeSectionMenu> modeSelectionUi;
    Ref<OptionsMenu> optionsMenu;
    Ref<SimpleMainMenuPage> titleMenu;
    Ref<LevelSelectScreen> levelSelectMenu;
    Ref<PlayerSelectScreen> playerSelectMenu;
    Ref<SimpleMainMenuPage> HorseSelection;
    Ref<SimpleMainMenuPage> PlayerSelection;
    Ref<hb::ShowShopMenu> ShopSelectMenu;
    Ref<ModelWindowScripts> ModelWindow;
    Ref<SimpleMainMenuPage> Decorate;
    Ref<SimpleMainMenuPage> NamingPage;
    Ref<SimpleMainMenuPage> followUsPage;
    int32_t currency = 0;  // the coin balance at menu start; analytics only
    // Settings of the app: the game's store page and the maker's home page.
    std::string storeLink;
    std::string moreGamesLink;
    // The "LevelSelect" scene opens on the level map, with the title page beneath it.
    bool openLevelMapOnStart = false;

    // The controller of the menu whose root object is `object`'s root; null when none.
    [[nodiscard]] static TowerDefenseMainMenu* OfHierarchy(SceneObject& object);

    void ShowTitleScreen();
    void ShowMainMenuScene();
    void ShowModeSelectionMenu();
    void ShowOptionsMenu();
    void ShowLevelSelectMenu();
    void ShowPlayerSelectMenu();
    void ShowHorseSelection();
    void ShowPlayerSelection();
    void ShowShopMenu();
    void DecorateHorse();
    void ShowNamingPage();
    void ShowFollowUsPage();
    void ShowLoadingMenu();

    void OpenModelWindow(const std::string& title, const std::string& body, const std::string& acceptText,
                         const std::string& declineText);
    // The actions of the dialog's current opening.
    void SetModelWindowActions(std::function<void()> accept, std::function<void()> decline);
    void ShowNotEnoughCoinsPage();
    // Tells the player that a mode or level is not built yet; both answers go back.
    void ShowComingSoon(const std::string& sceneName);
    void QuitGame();
    void RateUs();
    void MoreGames();
    void PlayClick();

    [[nodiscard]] bool IsModelWindowOpen() const;
    // Records this scene and its page stack as the place play returns to (MenuReturn).
    void RememberWhereLeft() const;
    // Back() without its sound would be a different step; this is Back() for wired controls.
    void GoBack() { Back(); }

protected:
    void OnCreate() override {}
    void OnStart() override;
    void OnFrame() override;

private:
    template <typename Page>
    bool Open(const Ref<Page>& page, const char* operation);
    void SendScreenVisit(int screen) const;
    // Opens the pages a return asked for, above the title page; false when none was asked.
    bool ReopenWhereLeft();
};

}  // namespace hb
