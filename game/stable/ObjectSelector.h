#pragma once
// The stable page: one horse shown at a time, its name and price, browsing with wrap
// around, unlocking a locked horse for coins behind the menu's confirmation dialog, and
// the choice of the horse to ride.
//
// The stable opens on the horse chosen last (the index stored under `ObjectName`), with
// only that horse's object on. Unlocks go through HorseUnlocks, so the player select
// screen sees them too; a horse already unlocked is never charged again, and the price is
// compared with the balance at the moment of buying.
#include <string>
#include <vector>

#include "engine/content/WiredEvent.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/stable/ObjectToSelect.h"
#include "game/ui/TowerDefenseMainMenu.h"

namespace hb {

class ObjectSelector : public Component {
public:
    Ref<TowerDefenseMainMenu> MainMenuReference;
    std::vector<ObjectToSelect> Object;
    Ref<SceneObject> NotEnoughCoinsMsg;
    Ref<SceneObject> MessageWindow;
    Ref<SceneObject> UnlockPlayerBtn;
    Ref<SceneObject> PlayBtn;
    Ref<SceneObject> DecorateBtn;
    Ref<InputField> NameField;
    std::string NameString;
    Ref<TextLabel> UnlockPlayerText;
    Ref<TextLabel> nameText;
    Ref<TextLabel> MessageTitle;
    Ref<TextLabel> BodyMessage;
    int32_t i = 0;
    std::string ObjectName = "Horse";
    WiredEvent OnObjectUnlock;
    int32_t currency = 0;

    void ShowNextObject();
    void ShowPreviousObject();
    void UnlockPlayer();
    void BuyButton();
    void NotEnoughCoins();
    void FullyUpgraded();
    void SelectPlayerToPlay();
    void Initialize();

    [[nodiscard]] bool IsCurrentUnlocked() const;

protected:
    void OnStart() override;

private:
    void ShowOnly(int index);
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(Object.size()); }
    [[nodiscard]] int32_t CurrentPrice() const;
    // Unlocks the current horse when the balance allows; true when it is unlocked after.
    bool TryBuy();
};

}  // namespace hb
