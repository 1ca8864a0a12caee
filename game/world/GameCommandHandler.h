#pragma once
// The base of every command handler: on creation it registers its interaction with the
// GameCommandReceiver on its own object under `interactionType`, and takes it back when
// destroyed. A handler without a receiver on its object is warned about and stays idle.
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "game/world/GameCommandType.h"

namespace hb {

class GameCommandHandler : public Component {
    HB_REFLECT(GameCommandHandler)

public:
    GameCommandType interactionType = GameCommandType::Activate;

    virtual void PerformInteraction() = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    GameCommandType m_RegisteredType = GameCommandType::None;
};

}  // namespace hb
