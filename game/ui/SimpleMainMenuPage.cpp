#include "game/ui/SimpleMainMenuPage.h"

#include <string>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/data/GameManager.h"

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

void SimpleMainMenuPage::SetPageVisible(bool visible) {
    if (Canvas* c = canvas.Get()) c->SetShown(visible);
    else Owner().SetActive(visible);
}

bool SimpleMainMenuPage::IsShown() const {
    if (Canvas* c = canvas.Get()) return c->IsShown();
    return Owner().ActiveInHierarchy();
}

void SimpleMainMenuPage::WriteBalances() {
    GameManager* manager = GameManager::instanceExists() ? GameManager::instance() : nullptr;
    if (!manager) return;
    if (TextLabel* coins = currencyText.Get()) coins->text = std::to_string(manager->GetCurrency());
    if (TextLabel* gems = gemsCurrencyText.Get()) gems->text = std::to_string(manager->GetGems());
}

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
