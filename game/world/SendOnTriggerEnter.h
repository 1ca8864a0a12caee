#pragma once
// A sender that fires when the player character (a shape on its object or below it)
// enters a trigger volume on this object.
#include "game/world/GameCommandSender.h"

namespace hb {

class SendOnTriggerEnter final : public GameCommandSender {
    HB_REFLECT(SendOnTriggerEnter)

protected:
    void OnTriggerEntered(CollisionShape& other) override;
};

}  // namespace hb
