#pragma once
// The seven decoration items of one horse and the preference keys that remember them:
// "ItemUnlock" + horse + item once bought (never cleared), "ItemEquip" + horse + item
// while worn (1) or taken off (0); a bought item never put on or taken off is worn. Both numbers are plain decimals: horse 2, item 3 gives
// ItemUnlock23.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/SceneObject.h"

namespace hb {

// One horse entry's decorations: saddle 0, armour 1, mane 2, carriage 3, reins 4, the two
// horn objects 5 and 6. Every item of an entry costs `Price` gems.
struct Objects {
    int32_t Price = 0;
    Ref<SceneObject> Saddle;
    Ref<SceneObject> Armour;
    Ref<SceneObject> Mane;
    Ref<SceneObject> Carriage;
    Ref<SceneObject> Reins;
    std::vector<Ref<SceneObject>> Horns;

    // The object of item `itemNumber`, or null for a number outside 0..6 or an unset one.
    [[nodiscard]] SceneObject* Item(int itemNumber) const;
};

class Decorations {
public:
    static constexpr int k_ItemCount = 7;

    [[nodiscard]] static std::string BoughtKey(int horse, int item);
    [[nodiscard]] static std::string WornKey(int horse, int item);
    [[nodiscard]] static bool IsBought(int horse, int item);
    [[nodiscard]] static bool IsWorn(int horse, int item);
    static void SetWorn(int horse, int item, bool worn);
    // Switches each item object on or off as the player left it; items never bought nor
    // worn keep the look the scene gave them.
    static void ApplyWorn(int horse, const Objects& items);
};

}  // namespace hb
