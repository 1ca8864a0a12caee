#pragma once
// Something quests care about (a sheep, a crate): the rider's reach and kick tell it that
// it is targeted, no longer targeted, attacked or interacted with, and each raises the
// designer-wired event of that role. Messages on the bus addressed to its object run the
// matching `messages` reactions while it is enabled ("Use" with "Wand").
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "engine/quests/MessageBus.h"

namespace hb {

struct TargetMessage {
    std::string message;
    std::string parameter;  // empty: any
    WiredEvent received;
};

class QuestTarget final : public Component {
    HB_REFLECT(QuestTarget)

public:
    WiredEvent targeted;
    WiredEvent untargeted;
    WiredEvent attacked;
    WiredEvent interacted;
    std::vector<TargetMessage> messages;

    void Target();
    void Untarget();
    void Attack();
    void Interact();

    // How many volumes target it now.
    [[nodiscard]] int TargetedCount() const noexcept { return m_Targeted; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_Targeted = 0;
    std::vector<MessageSubscription> m_Listening;
};

}  // namespace hb
