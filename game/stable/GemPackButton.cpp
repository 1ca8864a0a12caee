/*
 * Exchanges coins for gems in one step. The balance check comes before any change, so a refused
 * purchase alters neither balance and only opens the menu's page for too few coins, if a menu is
 * set.
 */
#include "game/stable/GemPackButton.h"

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "game/ui/SoundManager.h"

namespace hb {

HB_REGISTER(GemPackButton) {
    type.Base<Component>();
    type.Field("coinPrice", &GemPackButton::coinPrice).AtLeast(0);
    type.Field("gems", &GemPackButton::gems).AtLeast(0);
    type.Field("mainMenu", &GemPackButton::mainMenu);
    type.Method("Buy", &GemPackButton::Buy);
}

void GemPackButton::Buy() {
    if (!GameManager::instanceExists()) return;
    GameManager& manager = *GameManager::instance();
    TowerDefenseMainMenu* menu = mainMenu.Get();
    // A balance equal to the price passes: 100 coins buy a pack priced 100 and leave 0.
    if (manager.GetCurrency() < coinPrice) {
        if (menu) menu->ShowNotEnoughCoinsPage();
        return;
    }
    manager.SubCurrency(coinPrice);
    manager.AddGems(gems);
    Log::Info("[SHOP] {} gems bought for {} coins", gems, coinPrice);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->coin, false, true, 1.0f);
    if (menu && menu->ShopSelectMenu) menu->ShopSelectMenu->RefreshBalances();
}

}  // namespace hb
