/*
 * Sells one item for gems and shows whether it is owned. The preference stored under ItemName is
 * the record of ownership: UpdateUI reads it to choose which of the two objects to show, and
 * UnlockButton checks it before charging and sets it on a sale.
 */
#include "game/stable/BuyButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/services/Preferences.h"
#include "engine/ui/TextLabel.h"
#include "game/data/GameManager.h"
#include "game/ui/SoundManager.h"

namespace hb {

HB_REGISTER(BuyButton) {
    type.Base<Component>();
    type.Field("ItemName", &BuyButton::ItemName);
    type.Field("LockedButton", &BuyButton::LockedButton);
    type.Field("UnlockedButton", &BuyButton::UnlockedButton);
    type.Field("PriceToUnlock", &BuyButton::PriceToUnlock).AtLeast(0);
    type.Field("OnUnlock", &BuyButton::OnUnlock);
    type.Field("UnableToUnlock", &BuyButton::UnableToUnlock);
    type.Field("MainMenu", &BuyButton::MainMenu);
    type.Method("UnlockButton", &BuyButton::UnlockButton);
    type.Method("UpdateUI", &BuyButton::UpdateUI);
}

void BuyButton::OnStart() {
    if (TextLabel* label = Owner().GetComponentInChildren<TextLabel>(true)) label->text = std::to_string(PriceToUnlock);
    UpdateUI();
}

void BuyButton::UpdateUI() {
    const bool unlocked = Preferences::GetInt(ItemName) != 0;
    if (SceneObject* locked = LockedButton.Get()) locked->SetActive(!unlocked);
    if (SceneObject* open = UnlockedButton.Get()) open->SetActive(unlocked);
}

void BuyButton::UnlockButton() {
    // Without a manager the balance counts as 0, so an item with a price above 0 is refused and a
    // free one can still be unlocked.
    GameManager* manager = GameManager::instanceExists() ? GameManager::instance() : nullptr;
    const int32_t gems = manager ? manager->GetGems() : 0;
    SoundManager* sounds = SoundManager::Instance();
    Sound* clip = nullptr;
    if (Preferences::GetInt(ItemName) != 0) {
        // Already unlocked: nothing to pay for again.
        clip = sounds ? &sounds->button : nullptr;
    } else if (gems < PriceToUnlock) {
        if (TowerDefenseMainMenu* menu = MainMenu.Get()) menu->ShowNotEnoughCoinsPage();
        UnableToUnlock.Invoke();
        clip = sounds ? &sounds->BackBtn : nullptr;
    } else {
        // Ownership is recorded before OnUnlock is raised, so its listeners already find the item
        // unlocked.
        Preferences::SetInt(ItemName, 1);
        if (manager) manager->SubtractGems(PriceToUnlock);
        OnUnlock.Invoke();
        clip = sounds ? &sounds->button : nullptr;
    }
    if (sounds && clip) sounds->PlaySound(*clip, false, true, 1.0f);
    // After a sale this swaps the locked object for the unlocked one.
    UpdateUI();
}

}  // namespace hb
