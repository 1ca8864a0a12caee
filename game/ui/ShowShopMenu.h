#pragma once
// The shop page: its canvas and the coin and gem labels, no events.
#include "engine/anim/AnimationPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/IMainMenuPage.h"

namespace hb {

class ShowShopMenu : public Component, public IMainMenuPage {
public:
    Ref<Canvas> canvas;
    Ref<TextLabel> currencyText;
    Ref<TextLabel> gemsCurrencyText;
    Ref<AnimationPlayer> animator;  // authored, not used

    void Hide() override;
    void Show() override;
    // Writes the balances again (after a purchase on the page).
    void RefreshBalances();
};

}  // namespace hb
