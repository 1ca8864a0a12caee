/*
 * Tracks which carried item is in hand. UseItem, PutAway and ToggleItem choose an index and hand
 * it to SetInUse, the one place that changes it after creation and tells listeners.
 */
#include "engine/quests/ItemInventory.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(ItemInventory) {
    type.Base<Component>();
    type.Field("items", &ItemInventory::items);
    type.Field("inUseItemIndex", &ItemInventory::inUseItemIndex);
    type.Field("itemUsed", &ItemInventory::itemUsed);
    type.Field("itemPutAway", &ItemInventory::itemPutAway);
    type.Method("UseItem", &ItemInventory::UseItem);
    type.Method("PutAway", &ItemInventory::PutAway);
    type.Method("ToggleItem", &ItemInventory::ToggleItem);
}

void ItemInventory::OnCreate() {
    if (inUseItemIndex < -1 || inUseItemIndex >= static_cast<int>(items.size())) {
        Log::Warning("[QUEST] The inventory of {} starts with item {} in use, but holds {} items; none is in use.",
                     Owner().name, inUseItemIndex, items.size());
        inUseItemIndex = -1;
    }
}

std::string ItemInventory::InUseItem() const {
    // Only a negative index is tested here, so code that shortens the list must keep the index in
    // use below its size.
    return inUseItemIndex < 0 ? std::string() : items[static_cast<size_t>(inUseItemIndex)];
}

void ItemInventory::UseItem(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        Log::Warning("[QUEST] The inventory of {} has no item {} to use.", Owner().name, index);
        return;
    }
    SetInUse(index);
}

void ItemInventory::PutAway() { SetInUse(-1); }

void ItemInventory::ToggleItem(int index) {
    // With item 2 in use, 2 puts it away, while 0 switches straight to item 0 and invokes itemUsed
    // without itemPutAway.
    if (index == inUseItemIndex) PutAway();
    else UseItem(index);
}

void ItemInventory::SetInUse(int index) {
    if (index == inUseItemIndex) return;
    // Stored before the events go out, so a handler that reads the index sees the new one.
    inUseItemIndex = index;
    if (index < 0) itemPutAway.Invoke();
    else itemUsed.Invoke();
    inUseItemChanged.Raise(index);
}

}  // namespace hb
