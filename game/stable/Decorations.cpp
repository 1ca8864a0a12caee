/*
 * Maps item numbers to scene objects and keeps the bought and worn state purely in preferences,
 * with no copy in memory. IsWorn falls back on IsBought, and ApplyWorn pushes the combined answer
 * onto the objects of one horse.
 */
#include "game/stable/Decorations.h"

#include "engine/content/TypeRegistry.h"
#include "engine/services/Preferences.h"

namespace hb {

HB_REGISTER(Objects) {
    type.Field("Price", &Objects::Price).AtLeast(0);
    type.Field("Saddle", &Objects::Saddle);
    type.Field("Armour", &Objects::Armour);
    type.Field("Mane", &Objects::Mane);
    type.Field("Carriage", &Objects::Carriage);
    type.Field("Reins", &Objects::Reins);
    type.Field("Horns", &Objects::Horns);
}

SceneObject* Objects::Item(int itemNumber) const {
    switch (itemNumber) {
        case 0: return Saddle.Get();
        case 1: return Armour.Get();
        case 2: return Mane.Get();
        case 3: return Carriage.Get();
        case 4: return Reins.Get();
        case 5:
        case 6: {
            // Item 5 is Horns[0] and item 6 is Horns[1]; with a single horn listed, item 6 gives
            // null.
            const auto horn = static_cast<size_t>(itemNumber - 5);
            return horn < Horns.size() ? Horns[horn].Get() : nullptr;
        }
        default: return nullptr;
    }
}

// The numbers are joined without a separator, which stays unambiguous only while items are single
// digits: "123" can only be horse 12, item 3. An item number of 10 or more would break that.
std::string Decorations::BoughtKey(int horse, int item) {
    return "ItemUnlock" + std::to_string(horse) + std::to_string(item);
}

std::string Decorations::WornKey(int horse, int item) {
    return "ItemEquip" + std::to_string(horse) + std::to_string(item);
}

bool Decorations::IsBought(int horse, int item) { return Preferences::GetInt(BoughtKey(horse, item)) != 0; }

bool Decorations::IsWorn(int horse, int item) {
    const std::string key = WornKey(horse, item);
    // Never put on or taken off: a bought item is worn.
    if (!Preferences::HasKey(key)) return IsBought(horse, item);
    return Preferences::GetInt(key) != 0;
}

void Decorations::SetWorn(int horse, int item, bool worn) { Preferences::SetInt(WornKey(horse, item), worn ? 1 : 0); }

void Decorations::ApplyWorn(int horse, const Objects& items) {
    for (int item = 0; item < k_ItemCount; ++item) {
        // IsWorn is false for an item with neither record, so without this skip ApplyWorn would
        // switch off objects the scene had left on.
        if (!Preferences::HasKey(WornKey(horse, item)) && !IsBought(horse, item)) continue;
        if (SceneObject* object = items.Item(item)) object->SetActive(IsWorn(horse, item));
    }
}

}  // namespace hb
