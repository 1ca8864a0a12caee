/*
 * Drives the front end's pages. Apart from the title and the dialogs, the Show methods hand their
 * page to Open, which changes the page, clicks and says whether it worked, so their visits are
 * reported only for a page that opened. The questions asked here share one dialog, which
 * OpenModelWindow opens first and SetModelWindowActions then gives its actions. OnStart shows the
 * title page before it opens others, and OnFrame answers the back key according to the current
 * page. RememberWhereLeft and ReopenWhereLeft carry the page stack across scene changes through
 * MenuReturn.
 */
#include "game/ui/TowerDefenseMainMenu.h"

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Links.h"
#include "game/data/GameManager.h"
#include "game/ui/BackKey.h"
#include "game/ui/MenuReturn.h"
#include "game/ui/SoundManager.h"

namespace hb {

HB_REGISTER(TowerDefenseMainMenu) {
    type.Base<MainMenu>();
    type.Field("loadingMenu", &TowerDefenseMainMenu::loadingMenu);
    type.Field("modeSelectionUi", &TowerDefenseMainMenu::modeSelectionUi);
    type.Field("optionsMenu", &TowerDefenseMainMenu::optionsMenu);
    type.Field("titleMenu", &TowerDefenseMainMenu::titleMenu);
    type.Field("levelSelectMenu", &TowerDefenseMainMenu::levelSelectMenu);
    type.Field("playerSelectMenu", &TowerDefenseMainMenu::playerSelectMenu);
    type.Field("HorseSelection", &TowerDefenseMainMenu::HorseSelection);
    type.Field("PlayerSelection", &TowerDefenseMainMenu::PlayerSelection);
    type.Field("ShopSelectMenu", &TowerDefenseMainMenu::ShopSelectMenu);
    type.Field("ModelWindow", &TowerDefenseMainMenu::ModelWindow);
    type.Field("Decorate", &TowerDefenseMainMenu::Decorate);
    type.Field("NamingPage", &TowerDefenseMainMenu::NamingPage);
    type.Field("followUsPage", &TowerDefenseMainMenu::followUsPage);
    type.Field("currency", &TowerDefenseMainMenu::currency);
    type.Field("storeLink", &TowerDefenseMainMenu::storeLink);
    type.Field("moreGamesLink", &TowerDefenseMainMenu::moreGamesLink);
    type.Field("openLevelMapOnStart", &TowerDefenseMainMenu::openLevelMapOnStart);
    type.Method("ShowTitleScreen", &TowerDefenseMainMenu::ShowTitleScreen);
    type.Method("ShowMainMenuScene", &TowerDefenseMainMenu::ShowMainMenuScene);
    type.Method("ShowModeSelectionMenu", &TowerDefenseMainMenu::ShowModeSelectionMenu);
    type.Method("ShowOptionsMenu", &TowerDefenseMainMenu::ShowOptionsMenu);
    type.Method("ShowLevelSelectMenu", &TowerDefenseMainMenu::ShowLevelSelectMenu);
    type.Method("ShowPlayerSelectMenu", &TowerDefenseMainMenu::ShowPlayerSelectMenu);
    type.Method("ShowHorseSelection", &TowerDefenseMainMenu::ShowHorseSelection);
    type.Method("ShowPlayerSelection", &TowerDefenseMainMenu::ShowPlayerSelection);
    type.Method("ShowShopMenu", &TowerDefenseMainMenu::ShowShopMenu);
    type.Method("DecorateHorse", &TowerDefenseMainMenu::DecorateHorse);
    type.Method("ShowNamingPage", &TowerDefenseMainMenu::ShowNamingPage);
    type.Method("ShowFollowUsPage", &TowerDefenseMainMenu::ShowFollowUsPage);
    type.Method("ShowLoadingMenu", &TowerDefenseMainMenu::ShowLoadingMenu);
    type.Method("ShowNotEnoughCoinsPage", &TowerDefenseMainMenu::ShowNotEnoughCoinsPage);
    type.Method("ShowComingSoon", &TowerDefenseMainMenu::ShowComingSoon);
    type.Method("QuitGame", &TowerDefenseMainMenu::QuitGame);
    type.Method("RateUs", &TowerDefenseMainMenu::RateUs);
    type.Method("MoreGames", &TowerDefenseMainMenu::MoreGames);
    type.Method("PlayClick", &TowerDefenseMainMenu::PlayClick);
    // Wired under the name Back, but bound to GoBack, the wrapper that takes no arguments.
    type.Method("Back", &TowerDefenseMainMenu::GoBack);
}

// Looks at the root object alone; a controller placed lower in the hierarchy is not found.
TowerDefenseMainMenu* TowerDefenseMainMenu::OfHierarchy(SceneObject& object) {
    return object.Root().GetComponent<TowerDefenseMainMenu>();
}

void TowerDefenseMainMenu::OnStart() {
    ShowTitleScreen();
    if (GameManager::instanceExists()) currency = GameManager::instance()->GetCurrency();
    // A return comes before openLevelMapOnStart, so the map is not opened over the pages just
    // restored.
    if (ReopenWhereLeft()) return;
    if (openLevelMapOnStart) ShowLevelSelectMenu();
}

// Clears pending, so recording alone brings nothing back: pending must be set again before
// ReopenWhereLeft acts.
void TowerDefenseMainMenu::RememberWhereLeft() const {
    MenuReturn& where = MenuReturn::Current();
    where.sceneName = Owner().GetScene() ? Owner().GetScene()->Name() : std::string();
    where.pages.clear();
    where.pending = false;
    const IMainMenuPage* dialog = ModelWindow.Get();
    for (const Ref<IMainMenuPage>& entry : m_PageStack) {
        IMainMenuPage* page = entry.Get();
        // The shared dialog is left out: only page names are stored, which could not bring back
        // its text and actions.
        if (!page || page == dialog) continue;
        // An IMainMenuPage need not be a Component, so the cast finds the object whose name is
        // stored; a page that is none is skipped.
        if (auto* component = dynamic_cast<Component*>(page)) where.pages.push_back(component->Owner().name);
    }
    // Compares names: a last entry with the map's name gives true, and the empty test keeps back()
    // off an empty list.
    const LevelSelectScreen* map = levelSelectMenu.Get();
    where.fromLevelMap = map && !where.pages.empty() && where.pages.back() == map->Owner().name;
}

// True means a return was asked for in this scene, even if none of its pages could be found.
bool TowerDefenseMainMenu::ReopenWhereLeft() {
    MenuReturn& where = MenuReturn::Current();
    // A request for another scene is left pending, so that scene can still take it up.
    if (!where.pending || !Owner().GetScene() || where.sceneName != Owner().GetScene()->Name()) return false;
    where.pending = false;
    const IMainMenuPage* title = titleMenu.Get();
    for (const std::string& pageName : where.pages) {
        SceneObject* object = Owner().Find(pageName);
        IMainMenuPage* page = object ? object->GetComponent<IMainMenuPage>() : nullptr;
        // ChangePage is called directly, without Open's click or a visit report. The title is
        // skipped because OnStart has just shown it: a record of title, then map opens only the
        // map.
        if (page && page != title) ChangePage(page);
    }
    return true;
}

void TowerDefenseMainMenu::OnFrame() {
    if (!BackKeyPressed(this)) return;
    // A load, once started, cannot be called back; the page stays until the switch.
    if (LoadingMenu* loading = loadingMenu.Get(); loading && loading->IsLoading()) return;
    // A dialog opened over the title page is itself the current page, so a second press goes back
    // instead of asking again. Testing CurrentPage() first keeps a null page from matching an
    // unset titleMenu.
    if (CurrentPage() && CurrentPage() == static_cast<IMainMenuPage*>(titleMenu.Get())) QuitGame();
    else Back();
}

void TowerDefenseMainMenu::PlayClick() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->button, false, true, 1.0f);
}

void TowerDefenseMainMenu::SendScreenVisit(int screen) const {
    // time_elapsed counts from the scene load, not from the previous page.
    Analytics::ScreenVisit(static_cast<AnalyticsScreen>(screen),
                           {{"currency", currency}, {"time_elapsed", Time::TimeSinceSceneLoad()}});
}

// Being a template, it takes the Ref of each page type; operation serves only the warning. On
// false the page is unchanged and no click was played.
template <typename Page>
bool TowerDefenseMainMenu::Open(const Ref<Page>& page, const char* operation) {
    if (!page) {
        Log::Warning("[UI] '{}': {} has no page set; the menu stays as it is", Owner().name, operation);
        return false;
    }
    ChangePage(page.Get());
    PlayClick();
    return true;
}

void TowerDefenseMainMenu::ShowTitleScreen() {
    if (!titleMenu) {
        Log::Warning("[UI] '{}': ShowTitleScreen has no page set; the menu stays as it is", Owner().name);
        return;
    }
    // Uses Back with the title as its goal, where the other pages go through ChangePage.
    Back(titleMenu.Get());
    PlayClick();
    SendScreenVisit(static_cast<int>(AnalyticsScreen::Title));
}

// Loads no scene, despite its name: it opens the title page through Open and reports no visit.
void TowerDefenseMainMenu::ShowMainMenuScene() { Open(titleMenu, "ShowMainMenuScene"); }

void TowerDefenseMainMenu::ShowModeSelectionMenu() {
    if (Open(modeSelectionUi, "ShowModeSelectionMenu")) SendScreenVisit(static_cast<int>(AnalyticsScreen::Lobby));
}

void TowerDefenseMainMenu::ShowOptionsMenu() {
    if (Open(optionsMenu, "ShowOptionsMenu")) SendScreenVisit(static_cast<int>(AnalyticsScreen::Settings));
}

void TowerDefenseMainMenu::ShowLevelSelectMenu() {
    if (Open(levelSelectMenu, "ShowLevelSelectMenu")) SendScreenVisit(static_cast<int>(AnalyticsScreen::Map));
}

void TowerDefenseMainMenu::ShowPlayerSelectMenu() {
    // Counts as Map, like the level select page.
    if (Open(playerSelectMenu, "ShowPlayerSelectMenu")) SendScreenVisit(static_cast<int>(AnalyticsScreen::Map));
}

void TowerDefenseMainMenu::ShowHorseSelection() {
    if (Open(HorseSelection, "ShowHorseSelection")) SendScreenVisit(static_cast<int>(AnalyticsScreen::Inventory));
}

void TowerDefenseMainMenu::ShowPlayerSelection() {
    if (Open(PlayerSelection, "ShowPlayerSelection")) SendScreenVisit(static_cast<int>(AnalyticsScreen::Inventory));
}

void TowerDefenseMainMenu::ShowShopMenu() {
    // Reported as a store opening, not as a screen visit.
    if (Open(ShopSelectMenu, "ShowShopMenu"))
        Analytics::StoreOpened(AnalyticsStoreType::Premium,
                               {{"currency", currency}, {"time_elapsed", Time::TimeSinceSceneLoad()}});
}

void TowerDefenseMainMenu::DecorateHorse() { Open(Decorate, "DecorateHorse"); }

void TowerDefenseMainMenu::ShowNamingPage() { Open(NamingPage, "ShowNamingPage"); }

void TowerDefenseMainMenu::ShowFollowUsPage() { Open(followUsPage, "ShowFollowUsPage"); }

// Only brings up the page; OnFrame holds back the back key once the page says IsLoading.
void TowerDefenseMainMenu::ShowLoadingMenu() { Open(loadingMenu, "ShowLoadingMenu"); }

bool TowerDefenseMainMenu::IsModelWindowOpen() const {
    // Without the first test, an unset dialog and no current page would both be null and compare
    // equal.
    return ModelWindow && CurrentPage() == static_cast<IMainMenuPage*>(ModelWindow.Get());
}

void TowerDefenseMainMenu::OpenModelWindow(const std::string& title, const std::string& body,
                                           const std::string& acceptText, const std::string& declineText) {
    ModelWindowScripts* window = ModelWindow.Get();
    if (!window) {
        Log::Warning("[UI] '{}': OpenModelWindow has no dialog set; the menu stays as it is", Owner().name);
        return;
    }
    ChangePage(window);
    PlayClick();
    window->OpenModelWIndowWithInstrustion(title, body, acceptText, declineText);
    // Drops the actions of an earlier opening. SetModelWindowActions must therefore come after
    // this method, or its actions are lost.
    window->ClearActions();
}

void TowerDefenseMainMenu::SetModelWindowActions(std::function<void()> accept, std::function<void()> decline) {
    if (ModelWindowScripts* window = ModelWindow.Get()) window->SetActions(std::move(accept), std::move(decline));
}

void TowerDefenseMainMenu::ShowNotEnoughCoinsPage() {
    PlayClick();
    OpenModelWindow("ERROR PURCHASING ITEM", "Sorry you do not have enough currency to purchase this item.", "Shop",
                    "Back");
    SetModelWindowActions([this] { ShowShopMenu(); }, [this] { Back(); });
}

// The name goes to the log alone; the player sees the same text for each scene.
void TowerDefenseMainMenu::ShowComingSoon(const std::string& sceneName) {
    Log::Info("[UI] '{}' is not built yet", sceneName);
    OpenModelWindow("Coming soon", "This ride is still being built. Check back soon!", "OK", "Back");
    SetModelWindowActions([this] { Back(); }, [this] { Back(); });
}

// Only asks: Application::Quit runs as the dialog's accept action, so nothing quits while no
// dialog is set.
void TowerDefenseMainMenu::QuitGame() {
    OpenModelWindow("Quit Confirmation", "Are you sure you want to quit?", "Yes", "No");
    SetModelWindowActions([] { Application::Quit(); }, [this] { Back(); });
    SendScreenVisit(static_cast<int>(AnalyticsScreen::None));
    Log::Info("Quit Model Window");
    PlayClick();
}

void TowerDefenseMainMenu::RateUs() { Links::Open(storeLink); }

void TowerDefenseMainMenu::MoreGames() { Links::Open(moreGamesLink); }

}  // namespace hb
