/*
 * Shows the shop by switching the page on and then writing the coin and gem balances; hiding is
 * the same switch turned off.
 */
#include "game/ui/ShowShopMenu.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/PageParts.h"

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

void ShowShopMenu::Show() {
    SetPageVisible(canvas.Get(), Owner(), true);
    RefreshBalances();
}

void ShowShopMenu::Hide() { SetPageVisible(canvas.Get(), Owner(), false); }

// Does not touch visibility, so an open page can update its labels without going through Show
// again.
void ShowShopMenu::RefreshBalances() { WriteBalances(currencyText.Get(), gemsCurrencyText.Get()); }

}  // namespace hb
