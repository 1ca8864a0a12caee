#pragma once
// The decoration page: buys decoration items of the shown horse with gems and puts them on
// and off the horse in the menu. What is bought stays bought (and is never charged again);
// what is worn is remembered, so the ridden horse wears it in play (WornDecorations).
//
// `index` follows the stable's browsing: it wraps as the stable does, and when `selector`
// is set it is taken from the stable each time the controls refresh.
#include <vector>

#include "engine/ui/TextLabel.h"
#include "game/stable/Decorations.h"
#include "game/stable/ObjectSelector.h"

namespace hb {

struct buttons {
    Ref<SceneObject> LockButton;    // shown while the item is not bought
    Ref<SceneObject> UnlockButton;  // shown once it is bought
};

class DecorateObject : public Component {
public:
    std::vector<Objects> ObjectsArray;
    std::vector<buttons> ButtonsArray;  // one pair per item number
    int32_t currency = 0;
    int32_t index = 0;
    Ref<ObjectSelector> selector;  // may be unset
    Ref<TowerDefenseMainMenu> mainMenu;  // may be unset: refreshes the page's gem label
    Ref<TextLabel> priceText;            // may be unset: the shown horse's item price

    void BuyItem(int32_t ItemNumber);
    void EquiptItem(int32_t ItemNumber);
    void UnequiptItem(int32_t ItemNumber);
    void Next();
    void Previous();
    void UpdateUI();

protected:
    void OnStart() override;

private:
    [[nodiscard]] const Objects* Current() const;
    void Wear(int32_t itemNumber, bool worn);
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(ObjectsArray.size()); }
};

}  // namespace hb
