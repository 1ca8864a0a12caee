/*
 * Keeps the road endless by reusing its pieces. OnPhysicsStep measures how far the player has
 * passed this piece and calls Recycle, which takes the next place at the front from the
 * RoadManager. That place, posBegin, is shared by the pieces, so each one that uses it must also
 * move it on.
 */
#include "game/levels/PartOfRoadManager.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

#include "engine/scene/Engine.h"
#include "game/levels/PlaneController.h"
#include "game/levels/PlaySessionManager.h"
#include "game/levels/RoadManager.h"

namespace hb {

HB_REGISTER(PartOfRoadManager) {
    type.Base<Component>();
    type.Field("left", &PartOfRoadManager::left);
    type.Field("right", &PartOfRoadManager::right);
    type.Field("top", &PartOfRoadManager::top);
    type.Field("bot", &PartOfRoadManager::bot);
}

namespace {

void PlaceWall(const Ref<SceneObject>& wall, Vector3 at) {
    if (SceneObject* w = wall.Get()) w->GetTransform().SetLocalPosition(at);
}

}  // namespace

void PartOfRoadManager::OnStart() {
    const RoadManager* road = RoadManager::Instance();
    if (!road) return;
    // Walls sit half the tunnel's size from the piece's centre: a width of 8 puts them at x -4 and
    // 4.
    PlaceWall(left, {-road->tunnelWidth / 2, 0, 0});
    PlaceWall(right, {road->tunnelWidth / 2, 0, 0});
    PlaceWall(top, {0, road->tunnelHeight / 2, 0});
    PlaceWall(bot, {0, -road->tunnelHeight / 2, 0});
}

void PartOfRoadManager::OnPhysicsStep() {
    const PlaySessionManager* session = PlaySessionManager::Instance();
    if (!session || session->GameState() != GameState::Playing) return;
    const SceneObject* player = session->playerController.Get();
    if (!player) return;
    // The road runs towards positive z. With the player at 35, a piece at 14 is 21 behind and
    // moves, while one at 15 is exactly 20 behind and stays.
    if (player->GetTransform().Position().z - GetTransform().Position().z > k_RecycleDistance) Recycle();
}

void PartOfRoadManager::Recycle() {
    RoadManager* road = RoadManager::Instance();
    if (!road) return;
    Transform& t = GetTransform();
    const Vector3 at = t.Position();
    t.SetPosition({at.x, at.y, road->posBegin.z});
    // The floor must be the piece's first child. A piece without children still moves but gets no
    // new item.
    SceneObject* plane = Owner().ChildCount() > 0 ? Owner().Child(0) : nullptr;
    if (plane) {
        // Destruction waits for the end of the frame: a piece recycled twice in one frame
        // still holds the item it is already throwing away, and must skip it.
        for (const auto& child : plane->Children())
            if (!child->IsPendingDestroy()) {
                Engine::Current().Destroy(child.get());
                // One item is removed per recycle; further children of the floor stay.
                break;
            }
        if (auto* controller = plane->GetComponent<PlaneController>()) controller->Refill(PlaneController::RunCoinFrequency());
    }
    // Advanced after use, so the next piece to recycle, even in the same step, lands one spacing
    // further on.
    road->posBegin.z += RoadManager::k_PieceSpacing;
}

}  // namespace hb
