/*
 * Replaces the manager's player reference with this object on start, and does nothing when there
 * is no manager.
 */
#include "game/levels/SessionPlayer.h"

#include "engine/content/TypeRegistry.h"

#include "engine/base/SceneObject.h"
#include "game/levels/PlaySessionManager.h"

namespace hb {

HB_REGISTER(SessionPlayer) { type.Base<Component>(); }

void SessionPlayer::OnStart() {
    if (PlaySessionManager* session = PlaySessionManager::Instance()) session->playerController = &Owner();
}

}  // namespace hb
