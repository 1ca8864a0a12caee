/*
 * Runs the stable page around `i`, the position in Object of the horse now shown. Browsing moves
 * `i`, switches on that horse's object and calls Initialize, which sets the price, name and
 * buttons from `i` and the unlock state. Buying passes through TryBuy, reached either from the
 * dialog that UnlockPlayer opens or straight from BuyButton. Browsing alone stores nothing:
 * SelectPlayerToPlay saves `i` under ObjectName, and OnStart reads it back when the page starts
 * again.
 */
#include "game/stable/ObjectSelector.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/services/Preferences.h"
#include "game/data/GameManager.h"
#include "game/data/HorseUnlocks.h"
#include "game/ui/SoundManager.h"

namespace hb {

HB_REGISTER(ObjectToSelect) {
    type.Field("ObjectToSelectInGame", &ObjectToSelect::ObjectToSelectInGame);
    type.Field("ObjectNames", &ObjectToSelect::ObjectNames);
    // A price below 0 would pass TryBuy's balance check even with no coins and hand SubCurrency a
    // negative amount.
    type.Field("ObjectUnlockPrice", &ObjectToSelect::ObjectUnlockPrice).AtLeast(0);
}

HB_REGISTER(ObjectSelector) {
    type.Base<Component>();
    type.Field("MainMenuReference", &ObjectSelector::MainMenuReference);
    type.Field("Object", &ObjectSelector::Object);
    type.Field("NotEnoughCoinsMsg", &ObjectSelector::NotEnoughCoinsMsg);
    type.Field("MessageWindow", &ObjectSelector::MessageWindow);
    type.Field("UnlockPlayerBtn", &ObjectSelector::UnlockPlayerBtn);
    type.Field("PlayBtn", &ObjectSelector::PlayBtn);
    type.Field("DecorateBtn", &ObjectSelector::DecorateBtn);
    type.Field("NameField", &ObjectSelector::NameField);
    type.Field("NameString", &ObjectSelector::NameString);
    type.Field("UnlockPlayerText", &ObjectSelector::UnlockPlayerText);
    type.Field("nameText", &ObjectSelector::nameText);
    type.Field("MessageTitle", &ObjectSelector::MessageTitle);
    type.Field("BodyMessage", &ObjectSelector::BodyMessage);
    type.Field("i", &ObjectSelector::i);
    type.Field("ObjectName", &ObjectSelector::ObjectName);
    type.Field("OnObjectUnlock", &ObjectSelector::OnObjectUnlock);
    type.Field("currency", &ObjectSelector::currency);
    type.Method("ShowNextObject", &ObjectSelector::ShowNextObject);
    type.Method("ShowPreviousObject", &ObjectSelector::ShowPreviousObject);
    type.Method("UnlockPlayer", &ObjectSelector::UnlockPlayer);
    type.Method("BuyButton", &ObjectSelector::BuyButton);
    type.Method("NotEnoughCoins", &ObjectSelector::NotEnoughCoins);
    type.Method("FullyUpgraded", &ObjectSelector::FullyUpgraded);
    type.Method("SelectPlayerToPlay", &ObjectSelector::SelectPlayerToPlay);
    type.Method("Initialize", &ObjectSelector::Initialize);
}

namespace {
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

// Goes through the whole list rather than just the old and new horse, so objects the scene left
// switched on are hidden too. An index outside the list hides them all.
void ObjectSelector::ShowOnly(int index) {
    for (int k = 0; k < Count(); ++k) SetShown(Object[static_cast<size_t>(k)].ObjectToSelectInGame, k == index);
}

void ObjectSelector::OnStart() {
    // The first horse needs no purchase. It is unlocked before Initialize runs, so the page
    // already shows its play and decorate buttons.
    HorseUnlocks::UnlockAt(ObjectName, 0);
    if (Count() == 0) return;
    // The chosen horse greets the player; a stored index the list no longer has falls back
    // to the first horse.
    const int stored = Preferences::GetInt(ObjectName, 0);
    i = stored >= 0 && stored < Count() ? stored : 0;
    ShowOnly(i);
    Initialize();
}

// An index outside the list is priced at 0, which keeps the lookup in bounds; TryBuy turns such an
// index away before it asks for the price.
int32_t ObjectSelector::CurrentPrice() const {
    return i >= 0 && i < Count() ? Object[static_cast<size_t>(i)].ObjectUnlockPrice : 0;
}

bool ObjectSelector::IsCurrentUnlocked() const { return HorseUnlocks::IsUnlockedAt(ObjectName, i); }

void ObjectSelector::Initialize() {
    // This is a copy for the page. TryBuy asks GameManager again, so a stale value here cannot
    // decide a purchase.
    if (GameManager::instanceExists()) currency = GameManager::instance()->GetCurrency();
    if (i < 0 || i >= Count()) return;
    const ObjectToSelect& current = Object[static_cast<size_t>(i)];
    if (TextLabel* price = UnlockPlayerText.Get()) price->text = std::to_string(current.ObjectUnlockPrice);
    if (TextLabel* label = nameText.Get()) label->text = current.ObjectNames;
    const bool unlocked = IsCurrentUnlocked();
    SetShown(DecorateBtn, unlocked);
    SetShown(PlayBtn, unlocked);
    SetShown(UnlockPlayerBtn, !unlocked);
    // Hides the label's whole object, not just its text, once the horse is unlocked.
    if (TextLabel* price = UnlockPlayerText.Get()) price->Owner().SetActive(!unlocked);
}

void ObjectSelector::ShowNextObject() {
    if (Count() == 0) return;
    // With four horses, next from 3 gives 0, and ShowPreviousObject goes from 0 to 3.
    i = i + 1 >= Count() ? 0 : i + 1;
    ShowOnly(i);
    Initialize();
}

void ObjectSelector::ShowPreviousObject() {
    if (Count() == 0) return;
    i = i - 1 < 0 ? Count() - 1 : i - 1;
    ShowOnly(i);
    Initialize();
}

void ObjectSelector::UnlockPlayer() {
    TowerDefenseMainMenu* menu = MainMenuReference.Get();
    // Without a menu there is no dialog to confirm in, so nothing is bought here; BuyButton is the
    // path that buys without asking.
    if (!menu || IsCurrentUnlocked()) return;
    menu->OpenModelWindow("Unlock Character",
                          "Do you want to unlock this Character with " + std::to_string(CurrentPrice()) + " Currency.",
                          "Buy", "Cancel");
    // A successful purchase closes the dialog; too few coins leaves the shop dialog open.
    menu->SetModelWindowActions(
        [this, menu] {
            // Read before the purchase because TryBuy also returns true for a horse that was
            // already unlocked; afterwards the two cases would look the same.
            const bool wasLocked = !IsCurrentUnlocked();
            if (TryBuy() && wasLocked) menu->Back();
        },
        [menu] { menu->Back(); });
}

bool ObjectSelector::TryBuy() {
    if (i < 0 || i >= Count()) return false;
    if (IsCurrentUnlocked()) {
        Log::Info("[STABLE] '{}' is already unlocked", Object[static_cast<size_t>(i)].ObjectNames);
        return true;
    }
    // Without a GameManager the balance counts as 0, so a horse that costs anything is refused.
    const int32_t balance = GameManager::instanceExists() ? GameManager::instance()->GetCurrency() : 0;
    const int32_t price = CurrentPrice();
    // A balance equal to the price is enough: 500 coins buy a horse at 500 and leave 0.
    if (balance < price) {
        NotEnoughCoins();
        return false;
    }
    HorseUnlocks::UnlockAt(ObjectName, i);
    if (GameManager::instanceExists()) GameManager::instance()->SubCurrency(price);
    // Comes after both the unlock and the charge, so the page picks up the new balance and swaps
    // the buy button for play and decorate. OnObjectUnlock fires last, when listeners find the
    // purchase complete.
    Initialize();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->unlock, false, true, 1.0f);
    OnObjectUnlock.Invoke();
    return true;
}

void ObjectSelector::BuyButton() { TryBuy(); }

void ObjectSelector::NotEnoughCoins() {
    if (TowerDefenseMainMenu* menu = MainMenuReference.Get()) menu->ShowNotEnoughCoinsPage();
}

void ObjectSelector::FullyUpgraded() {
    TowerDefenseMainMenu* menu = MainMenuReference.Get();
    if (!menu) return;
    menu->OpenModelWindow("Attention", "The Ability is fully upgraded", "Ok", "Cancel");
    // The dialog only informs, so both of its buttons do the same and go back.
    menu->SetModelWindowActions([menu] { menu->Back(); }, [menu] { menu->Back(); });
}

void ObjectSelector::SelectPlayerToPlay() {
    Preferences::SetInt(ObjectName, i);
    GameManager* manager = GameManager::instanceExists() ? GameManager::instance() : nullptr;
    PlayerList* players = manager ? manager->playerList.Get() : nullptr;
    // The same index is used for the horse and the player, so Object and playerList must be kept
    // in the same order. A horse beyond the end of playerList is still stored as the choice above,
    // but no player is selected for it.
    if (players && i >= 0 && i < players->Count()) manager->SelectPlayer((*players)[i].id);
}

}  // namespace hb
