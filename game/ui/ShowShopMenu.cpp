#include "game/ui/ShowShopMenu.h"

#include <string>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/data/GameManager.h"

namespace hb {

HB_REGISTER(ShowShopMenu) {
    type.Base<Component>();
    type.Field("canvas", &ShowShopMenu::canvas);
    type.Field("currencyText", &ShowShopMenu::currencyText);
    type.Field("gemsCurrencyText", &ShowShopMenu::gemsCurrencyText);
    type.Field("animator", &ShowShopMenu::animator);
    type.Method("Show", &ShowShopMenu::Show);
    type.Method("Hide", &ShowShopMenu::Hide);
    type.Method("RefreshBalances", &ShowShopMenu::RefreshBalances);
}

void ShowShopMenu::SetVisible(bool visible) {
    if (Canvas* c = canvas.Get()) c->SetShown(visible);
    else Owner().SetActive(visible);
}

void ShowShopMenu::Show() {
    SetVisible(true);
    RefreshBalances();
}

void ShowShopMenu::Hide() { SetVisible(false); }

void ShowShopMenu::RefreshBalances() {
    GameManager* manager = GameManager::instanceExists() ? GameManager::instance() : nullptr;
    if (!manager) return;
    if (TextLabel* coins = currencyText.Get()) coins->text = std::to_string(manager->GetCurrency());
    if (TextLabel* gems = gemsCurrencyText.Get()) gems->text = std::to_string(manager->GetGems());
}

}  // namespace hb
