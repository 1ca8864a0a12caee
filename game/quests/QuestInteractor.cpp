/*
 * Polls the interact button late in the frame and, on a press, prunes the inherited target list
 * and walks through it, choosing for each target between a direct call and a bus message.
 */
#include "game/quests/QuestInteractor.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/quests/ItemInventory.h"
#include "engine/quests/MessageBus.h"
#include "engine/quests/QuestTarget.h"
#include "engine/quests/TouchInput.h"
#include "engine/scene/Engine.h"

namespace hb {

HB_REGISTER(QuestInteractor) {
    type.Base<QuestTargetVolume>();
    type.Field("interactButton", &QuestInteractor::interactButton);
}

void QuestInteractor::OnLateFrame() {
    if (TouchInput::GetButtonDown(interactButton)) Interact();
}

void QuestInteractor::Interact() {
    CleanTargetList();
    const Ref<ItemInventory> inventory = Engine::Current().FindComponent<ItemInventory>();
    for (size_t i = 0; i < m_targets.size(); ++i) {
        QuestTarget* target = m_targets[i].Get();
        if (!target) continue;
        // Resolved again for each target, because an earlier target's reaction may have changed
        // the inventory; index -1 counts as no item in use.
        const ItemInventory* items = inventory.Get();
        if (!items || items->InUseItemIndex() == -1) target->Interact();
        else MessageBus::SendMessageTo(this, &target->Owner(), "Use", "Wand");
    }
}

}  // namespace hb
