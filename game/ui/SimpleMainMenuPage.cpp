/*
 * Show and Hide each run in a fixed order: the visibility switch, then on showing the balances,
 * then the wired event. Subclasses that override them can call the protected switch alone and skip
 * the rest.
 */
#include "game/ui/SimpleMainMenuPage.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/PageParts.h"

namespace hb {

HB_REGISTER(SimpleMainMenuPage) {
    type.Base<Component>();
    type.Field("canvas", &SimpleMainMenuPage::canvas);
    type.Field("currencyText", &SimpleMainMenuPage::currencyText);
    type.Field("gemsCurrencyText", &SimpleMainMenuPage::gemsCurrencyText);
    type.Field("onShow", &SimpleMainMenuPage::onShow);
    type.Field("onHide", &SimpleMainMenuPage::onHide);
    type.Method("Show", &SimpleMainMenuPage::Show);
    type.Method("Hide", &SimpleMainMenuPage::Hide);
}

// The hb:: is needed: inside the class the plain name finds this one-argument member, which hides
// the free function.
void SimpleMainMenuPage::SetPageVisible(bool visible) { hb::SetPageVisible(canvas.Get(), Owner(), visible); }

bool SimpleMainMenuPage::IsShown() const { return IsPageVisible(canvas.Get(), Owner()); }

void SimpleMainMenuPage::WriteBalances() { hb::WriteBalances(currencyText.Get(), gemsCurrencyText.Get()); }

void SimpleMainMenuPage::Show() {
    SetPageVisible(true);
    WriteBalances();
    onShow.Invoke();
}

void SimpleMainMenuPage::Hide() {
    SetPageVisible(false);
    onHide.Invoke();
}

}  // namespace hb
