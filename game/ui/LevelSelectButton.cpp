/*
 * Fills a level button from a catalogue item and turns a click on it into a scene load. Initialize
 * stores the item, writes the texts and paints the stars; the item it stored is what
 * HasPlayedState and ButtonClicked work from later. Until then both do nothing. The load itself
 * goes through the loading page of the menu found from this object's hierarchy.
 */
#include "game/ui/LevelSelectButton.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "game/ui/LoadingMenu.h"
#include "game/ui/TowerDefenseMainMenu.h"

namespace hb {

HB_REGISTER(LevelSelectButton) {
    type.Base<Component>();
    type.Field("titleDisplay", &LevelSelectButton::titleDisplay);
    type.Field("description", &LevelSelectButton::description);
    type.Field("starAchieved", &LevelSelectButton::starAchieved);
    type.Field("stars", &LevelSelectButton::stars);
    type.Method("ButtonClicked", &LevelSelectButton::ButtonClicked);
}

Button* LevelSelectButton::GetButton() {
    if (!m_Button) m_Button = GetComponent<Button>();
    return m_Button.Get();
}

// Without a title label nothing is stored, so the button stays inert when clicked.
void LevelSelectButton::Initialize(const LevelItem& item, MouseScroll* mouseScroll) {
    if (!m_Button) m_Button = GetComponent<Button>();
    if (!titleDisplay) return;
    m_Item = item;
    titleDisplay->text = item.name;
    if (TextLabel* text = description.Get()) text->text = item.description;
    // Needs m_Item, so it must follow the assignment above.
    HasPlayedState();
    m_MouseScroll = mouseScroll;
}

void LevelSelectButton::HasPlayedState() {
    if (!m_Item || !GameManager::instanceExists()) return;
    const int32_t recorded = GameManager::instance()->GetStarsForLevel(m_Item->id);
    // A save edited by hand may hold anything; the map shows what fits.
    const int32_t shown = std::clamp(recorded, 0, k_MaxStars);
    if (shown != recorded)
        Log::Warning("[UI] Level '{}' is recorded with {} stars; showing {}", m_Item->id, recorded, shown);
    // Bounded by the images wired as well as by the stars: 5 recorded stars are shown as 3, and
    // with two images only two are painted. A recorded -1 paints none. Images past the count keep
    // the sprite they have.
    const int count = std::min(static_cast<int>(stars.size()), static_cast<int>(shown));
    for (int i = 0; i < count; ++i)
        if (Image* star = stars[static_cast<size_t>(i)].Get()) star->sprite = starAchieved;
}

void LevelSelectButton::ButtonClicked() {
    if (!m_Item) return;
    TowerDefenseMainMenu* menu = TowerDefenseMainMenu::OfHierarchy(Owner());
    if (LoadingMenu* loading = menu ? menu->loadingMenu.Get() : nullptr) loading->Load(m_Item->sceneName);
    else Log::Warning("[UI] '{}': no menu with a loading page above it", Owner().name);
}

void LevelSelectButton::OnDestroy() {
    if (Button* button = m_Button.Get()) button->onClick.RemoveAllActions();
}

}  // namespace hb
