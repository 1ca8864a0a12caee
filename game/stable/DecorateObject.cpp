/*
 * Keeps the index of a shown horse and turns button presses into purchases and wear changes for
 * it. BuyItem and the browsing methods end in UpdateUI, which redraws the lock buttons, price and
 * balances from stored state. A horse's position in ObjectsArray is its number in the preference
 * keys, so reordering the list would hand one horse's purchases to another.
 */
#include "game/stable/DecorateObject.h"

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/services/Preferences.h"
#include "game/data/GameManager.h"
#include "game/ui/SoundManager.h"

namespace hb {

HB_REGISTER(buttons) {
    type.Field("LockButton", &buttons::LockButton);
    type.Field("UnlockButton", &buttons::UnlockButton);
}

HB_REGISTER(DecorateObject) {
    type.Base<Component>();
    type.Field("ObjectsArray", &DecorateObject::ObjectsArray);
    type.Field("ButtonsArray", &DecorateObject::ButtonsArray);
    type.Field("currency", &DecorateObject::currency);
    type.Field("index", &DecorateObject::index);
    type.Field("selector", &DecorateObject::selector);
    type.Field("mainMenu", &DecorateObject::mainMenu);
    type.Field("priceText", &DecorateObject::priceText);
    type.Method("BuyItem", &DecorateObject::BuyItem);
    type.Method("EquiptItem", &DecorateObject::EquiptItem);
    type.Method("UnequiptItem", &DecorateObject::UnequiptItem);
    type.Method("Next", &DecorateObject::Next);
    type.Method("Previous", &DecorateObject::Previous);
    type.Method("UpdateUI", &DecorateObject::UpdateUI);
}

namespace {
// Takes a pointer to a SoundManager member, so the clip is read only once an instance is known to
// exist; without one nothing plays.
void PlayClip(Sound SoundManager::*which) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->*which, false, true, 1.0f);
}
}  // namespace

void DecorateObject::OnStart() {
    // Each horse is dressed up front, not just the shown one, so browsing needs no further
    // ApplyWorn call.
    for (int horse = 0; horse < Count(); ++horse) Decorations::ApplyWorn(horse, ObjectsArray[static_cast<size_t>(horse)]);
    UpdateUI();
}

// Null stands for an empty list or an index out of range. The pointer refers into ObjectsArray and
// is good only while that list is not resized.
const Objects* DecorateObject::Current() const {
    if (index < 0 || index >= Count()) return nullptr;
    return &ObjectsArray[static_cast<size_t>(index)];
}

void DecorateObject::BuyItem(int32_t ItemNumber) {
    // The balance is read again for each purchase. With no GameManager it is 0, so only a price of
    // 0 could pass the check further down.
    currency = GameManager::instanceExists() ? GameManager::instance()->GetGems() : 0;
    if (ItemNumber < 0 || ItemNumber >= Decorations::k_ItemCount) return;
    const Objects* entry = Current();
    if (!entry) return;
    if (Decorations::IsBought(index, ItemNumber)) {
        Log::Info("[STABLE] Item {} of horse {} is already bought", ItemNumber, index);
        return;
    }
    // A balance equal to the price is enough: 50 gems buy an item priced 50 and leave 0.
    if (currency < entry->Price) return;
    Preferences::SetInt(Decorations::BoughtKey(index, ItemNumber), 1);
    if (GameManager::instanceExists()) GameManager::instance()->SubtractGems(entry->Price);
    PlayClip(&SoundManager::unlock);
    UpdateUI();
}

// The object and its stored flag change together, so an item number with no object stores nothing.
// The click sound plays either way.
void DecorateObject::Wear(int32_t itemNumber, bool worn) {
    if (const Objects* entry = Current()) {
        if (SceneObject* item = entry->Item(itemNumber)) {
            item->SetActive(worn);
            Decorations::SetWorn(index, itemNumber, worn);
        }
    }
    PlayClip(&SoundManager::button);
}

void DecorateObject::EquiptItem(int32_t ItemNumber) { Wear(ItemNumber, true); }

void DecorateObject::UnequiptItem(int32_t ItemNumber) { Wear(ItemNumber, false); }

void DecorateObject::Next() {
    if (Count() == 0) return;
    index = index + 1 >= Count() ? 0 : index + 1;
    UpdateUI();
}

void DecorateObject::Previous() {
    if (Count() == 0) return;
    index = index - 1 < 0 ? Count() - 1 : index - 1;
    UpdateUI();
}

void DecorateObject::UpdateUI() {
    // The stable's index wins over the local one whenever a selector is set. The range check comes
    // after it because the stable may list more horses than this page does.
    if (ObjectSelector* stable = selector.Get()) index = stable->i;
    if (index < 0 || index >= Count()) index = 0;
    // Limits the loop to items that have buttons: 5 pairs refresh items 0 to 4, and a ninth pair
    // is never touched.
    const int pairs = std::min(static_cast<int>(ButtonsArray.size()), static_cast<int>(Decorations::k_ItemCount));
    for (int item = 0; item < pairs; ++item) {
        const bool bought = Decorations::IsBought(index, item);
        const buttons& pair = ButtonsArray[static_cast<size_t>(item)];
        if (SceneObject* lock = pair.LockButton.Get()) lock->SetActive(!bought);
        if (SceneObject* unlock = pair.UnlockButton.Get()) unlock->SetActive(bought);
    }
    if (TextLabel* price = priceText.Get(); price && Current()) price->text = std::to_string(Current()->Price);
    TowerDefenseMainMenu* menu = mainMenu.Get();
    // The cast gives null when a different kind of page is open, and then no balances are written.
    if (auto* page = menu ? dynamic_cast<SimpleMainMenuPage*>(menu->CurrentPage()) : nullptr) page->WriteBalances();
}

}  // namespace hb
