/*
 * Passes calls and bus messages on to designer-wired events. The role methods fire their event
 * directly, with Target and Untarget also keeping a count. OnEnable adds one bus listener per
 * entry of messages, and OnDisable removes them.
 */
#include "engine/quests/QuestTarget.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(TargetMessage) {
    type.Field("message", &TargetMessage::message);
    type.Field("parameter", &TargetMessage::parameter);
    type.Field("received", &TargetMessage::received);
}

HB_REGISTER(QuestTarget) {
    type.Base<Component>();
    type.Field("targeted", &QuestTarget::targeted);
    type.Field("untargeted", &QuestTarget::untargeted);
    type.Field("attacked", &QuestTarget::attacked);
    type.Field("interacted", &QuestTarget::interacted);
    type.Field("messages", &QuestTarget::messages);
    type.Method("Target", &QuestTarget::Target);
    type.Method("Untarget", &QuestTarget::Untarget);
    type.Method("Attack", &QuestTarget::Attack);
    type.Method("Interact", &QuestTarget::Interact);
}

void QuestTarget::Target() {
    ++m_Targeted;
    targeted.Invoke();
}

void QuestTarget::Untarget() {
    // The count stops at zero, so an Untarget without a Target cannot make it negative, but the
    // event still fires.
    if (m_Targeted > 0) --m_Targeted;
    untargeted.Invoke();
}

void QuestTarget::Attack() { attacked.Invoke(); }

void QuestTarget::Interact() { interacted.Invoke(); }

void QuestTarget::OnEnable() {
    // Each listener keeps an index and looks the entry up when a message comes, so messages must
    // keep its length and order while enabled.
    for (size_t i = 0; i < messages.size(); ++i)
        m_Listening.push_back(MessageBus::AddTargetListener(Owner(), messages[i].message, messages[i].parameter,
                                                            [this, i](const MessageArgs&) { messages[i].received.Invoke(); }));
}

void QuestTarget::OnDisable() {
    for (MessageSubscription& subscription : m_Listening) MessageBus::RemoveListener(subscription);
    m_Listening.clear();
}

}  // namespace hb
