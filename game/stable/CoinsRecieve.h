#pragma once
// Pays out the coin messages of the quest system's message bus: "Get" "Coin" adds the
// message's first value (1 when it carries no integer), "Drop" "Coin" is only logged.
// A negative "Get" is refused as 0. The subscriptions end with the component.
#include "engine/base/Component.h"
#include "engine/quests/MessageBus.h"

namespace hb {

class CoinsRecieve : public Component {
public:
    void OnMessage(const MessageArgs& messageArgs);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    MessageSubscription m_Get;
    MessageSubscription m_Drop;
};

}  // namespace hb
