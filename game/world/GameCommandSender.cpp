/*
 * Delivers a command to one receiver, held back by a count and the time of the last send. Both are
 * updated before the delivery, so a handler that calls Send again meets the limits already in
 * force.
 */
#include "game/world/GameCommandSender.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/world/GameCommandReceiver.h"

namespace hb {

HB_REGISTER(GameCommandSender) {
    type.Base<Component>();
    type.Field("interactiveObject", &GameCommandSender::interactiveObject);
    type.Field("interactionType", &GameCommandSender::interactionType);
    type.Field("oneShot", &GameCommandSender::oneShot);
    type.Field("coolDown", &GameCommandSender::coolDown);
    type.Field("sent", &GameCommandSender::sent);
    type.Method("Send", &GameCommandSender::Send);
}

void GameCommandSender::Send() {
    if (oneShot && m_Sent > 0) return;
    const double now = Time::GameTime();
    // The first send never waits. With coolDown at 1 and a send at 5.0, one at 5.6 is dropped and
    // one at 6.0 goes through.
    if (m_Sent > 0 && now - m_LastSend < coolDown) return;
    GameCommandReceiver* receiver = interactiveObject.Get();
    // Tested before counting, so a missing receiver does not use up the one shot.
    if (!receiver) return;
    m_LastSend = now;
    ++m_Sent;
    receiver->Receive(interactionType);
    sent.Invoke();
}

}  // namespace hb
