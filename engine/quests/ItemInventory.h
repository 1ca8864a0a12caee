#pragma once
// The items a player carries and the one in use: -1 while none is, else its index. The
// rider's reach uses the item on a target (a message on the bus) instead of touching it.
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"

namespace hb {

class ItemInventory final : public Component {
    HB_REFLECT(ItemInventory)

public:
    std::vector<std::string> items;
    int inUseItemIndex = -1;  // as authored: the item in use when the scene starts
    WiredEvent itemUsed;      // after an item is taken in hand
    WiredEvent itemPutAway;

    Event<int> inUseItemChanged;

    [[nodiscard]] int InUseItemIndex() const noexcept { return inUseItemIndex; }
    // The name of the item in use, or empty.
    [[nodiscard]] std::string InUseItem() const;
    // Takes the item in hand; an index outside the list is warned about and changes nothing.
    void UseItem(int index);
    void PutAway();
    // Uses the item, or puts it away when it is already in use (an on-screen item button).
    void ToggleItem(int index);

protected:
    void OnCreate() override;

private:
    void SetInUse(int index);
};

}  // namespace hb
