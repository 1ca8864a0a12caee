/*
 * Keeps its own copy of one catalogue entry and acts on it when clicked. Initialize has to run
 * first, since both click methods return early while m_Item is empty. Choosing and buying each end
 * by asking the main menu found from this object to show a page: the horse selection after a
 * choice, the player select menu after a purchase.
 */
#include "game/ui/PlayerSelectButton.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "game/data/HorseUnlocks.h"
#include "game/ui/TowerDefenseMainMenu.h"

namespace hb {

HB_REGISTER(PlayerSelectButton) {
    type.Base<Component>();
    type.Field("titleDisplay", &PlayerSelectButton::titleDisplay);
    type.Field("description", &PlayerSelectButton::description);
    type.Field("starAchieved", &PlayerSelectButton::starAchieved);
    type.Field("stars", &PlayerSelectButton::stars);
    type.Field("costDisplay", &PlayerSelectButton::costDisplay);
    type.Method("ButtonClicked", &PlayerSelectButton::ButtonClicked);
    type.Method("UnlockButtonClicked", &PlayerSelectButton::UnlockButtonClicked);
}

void PlayerSelectButton::Initialize(const PlayerItem& item, MouseScroll* mouseScroll) {
    if (!m_Button) m_Button = GetComponent<Button>();
    // Without a title label the button takes no item, so a new one stays inert and Item() returns
    // null.
    if (!titleDisplay) return;
    m_Item = item;
    titleDisplay->text = item.name;
    if (TextLabel* text = description.Get()) text->text = item.description;
    if (TextLabel* cost = costDisplay.Get()) cost->text = std::to_string(item.cost);
    m_MouseScroll = mouseScroll;
}

void PlayerSelectButton::ButtonClicked() {
    if (!m_Item || !GameManager::instanceExists()) return;
    GameManager::instance()->SelectPlayer(m_Item->id);
    if (TowerDefenseMainMenu* menu = TowerDefenseMainMenu::OfHierarchy(Owner())) menu->ShowHorseSelection();
}

void PlayerSelectButton::UnlockButtonClicked() {
    if (!m_Item || !GameManager::instanceExists()) return;
    GameManager& manager = *GameManager::instance();
    if (HorseUnlocks::IsUnlocked(m_Item->id)) return;  // never paid for twice
    // A balance equal to the price is enough: with 500 coins a cost of 500 goes through, while 501
    // returns before anything is changed.
    if (manager.GetCurrency() < m_Item->cost) return;
    manager.SubCurrency(m_Item->cost);
    HorseUnlocks::Unlock(m_Item->id);
    if (TowerDefenseMainMenu* menu = TowerDefenseMainMenu::OfHierarchy(Owner())) menu->ShowPlayerSelectMenu();
}

void PlayerSelectButton::OnDestroy() {
    if (Button* button = m_Button.Get()) button->onClick.RemoveAllActions();
}

}  // namespace hb
