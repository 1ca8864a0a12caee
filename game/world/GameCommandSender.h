#pragma once
// The base of the things that send a command to a receiver (a lever, a pressure plate):
// Send() delivers `interactionType` to `interactiveObject`, at most once with `oneShot`
// and no sooner than `coolDown` seconds after the last time.
#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "game/world/GameCommandType.h"

namespace hb {

class GameCommandReceiver;

class GameCommandSender : public Component {
    HB_REFLECT(GameCommandSender)

public:
    Ref<GameCommandReceiver> interactiveObject;
    GameCommandType interactionType = GameCommandType::Activate;
    bool oneShot = false;
    float coolDown = 1;  // seconds
    WiredEvent sent;

    void Send();
    [[nodiscard]] int SentCount() const noexcept { return m_Sent; }

private:
    int m_Sent = 0;
    double m_LastSend = -1e9;
};

}  // namespace hb
