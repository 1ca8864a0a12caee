#pragma once
// Unlocks one named thing for gems and swaps its locked look for the unlocked one. The
// thing stays unlocked (its preference key holds 1).
#include <string>

#include "engine/content/WiredEvent.h"
#include "game/ui/TowerDefenseMainMenu.h"

namespace hb {

class BuyButton : public Component {
public:
    std::string ItemName;
    Ref<SceneObject> LockedButton;
    Ref<SceneObject> UnlockedButton;
    int32_t PriceToUnlock = 0;  // gems
    WiredEvent OnUnlock;
    WiredEvent UnableToUnlock;
    Ref<TowerDefenseMainMenu> MainMenu;

    void UnlockButton();
    void UpdateUI();

protected:
    void OnStart() override;
};

}  // namespace hb
