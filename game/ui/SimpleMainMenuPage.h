#pragma once
// A plain menu page: a canvas switched on and off (or, without one, the page's own object),
// the coin and gem balances written into its labels when it shows, and designer-wired
// events on showing and hiding.
#include "engine/base/Component.h"
#include "engine/content/WiredEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/IMainMenuPage.h"

namespace hb {

class SimpleMainMenuPage : public Component, public IMainMenuPage {
public:
    Ref<Canvas> canvas;
    Ref<TextLabel> currencyText;
    Ref<TextLabel> gemsCurrencyText;
    WiredEvent onShow;
    WiredEvent onHide;

    void Hide() override;
    void Show() override;

    // Whether the page is shown now.
    [[nodiscard]] bool IsShown() const;
    // The coin and gem labels, when set; nothing without a game manager.
    void WriteBalances();

protected:
    // The canvas switch (or the object switch) alone.
    void SetPageVisible(bool visible);
};

}  // namespace hb
