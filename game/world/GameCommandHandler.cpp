/*
 * Ties a handler's lifetime to its receiver's lists: creation adds it under a command type,
 * destruction takes it out, and in between the receiver calls PerformInteraction.
 */
#include "game/world/GameCommandHandler.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "game/world/GameCommandReceiver.h"

namespace hb {

HB_REGISTER(GameCommandHandler) {
    type.Base<Component>();
    type.Field("interactionType", &GameCommandHandler::interactionType);
    type.Method("PerformInteraction", &GameCommandHandler::PerformInteraction);
}

void GameCommandHandler::OnCreate() {
    auto* receiver = GetComponent<GameCommandReceiver>();
    if (!receiver) {
        Log::Warning("The command handler on '{}' has no GameCommandReceiver on its object", Owner().name);
        return;
    }
    receiver->Register(interactionType, *this);
    // The type is remembered because interactionType is public and may change later; removal must
    // look in the list the handler was put in.
    m_RegisteredType = interactionType;
}

void GameCommandHandler::OnDestroy() {
    if (m_RegisteredType == GameCommandType::None) return;
    if (auto* receiver = GetComponent<GameCommandReceiver>()) receiver->Remove(m_RegisteredType, *this);
}

}  // namespace hb
