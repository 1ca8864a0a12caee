/*
 * Lays the opening stretch of road and fills it. OnStart copies the template piece by piece,
 * moving posBegin on each time, and lets the PlaneController on a piece's first child place its
 * coin or obstacle.
 */
#include "game/levels/RoadManager.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

#include "engine/content/Copy.h"
#include "game/levels/PlaneController.h"

namespace hb {

HB_REGISTER(RoadManager) {
    type.Base<Component>();
    type.Field("tunnelWidth", &RoadManager::tunnelWidth);
    type.Field("tunnelHeight", &RoadManager::tunnelHeight);
    type.Field("posBegin", &RoadManager::posBegin);
    type.Field("roadPieceTemplate", &RoadManager::roadPieceTemplate);
    type.Field("initialPieces", &RoadManager::initialPieces);
    type.Field("emptyPieces", &RoadManager::emptyPieces);
}

RoadManager* RoadManager::Instance() noexcept { return s_Instance && s_Instance->IsAlive() ? s_Instance : nullptr; }

void RoadManager::OnCreate() { s_Instance = this; }

void RoadManager::OnDestroy() {
    // A newer manager may already have taken the place in OnCreate; its pointer must survive this
    // one's end.
    if (s_Instance == this) s_Instance = nullptr;
}

void RoadManager::OnStart() {
    const SceneObject* piece = roadPieceTemplate.Get();
    if (!piece) return;
    const float coinFrequency = PlaneController::RunCoinFrequency();
    for (int32_t i = 0; i < initialPieces; ++i) {
        SceneObject& copy = CopyOf(*piece, &Owner());
        copy.GetTransform().SetPosition({posBegin.x, posBegin.y, posBegin.z});
        // Moved on before the test below, so clear pieces take up their length too. From z 0,
        // twelve pieces end with the last at 109.67 and posBegin at 119.64.
        posBegin.z += k_PieceSpacing;
        if (i < emptyPieces || copy.ChildCount() == 0) continue;
        if (auto* plane = copy.Child(0)->GetComponent<PlaneController>()) plane->Refill(coinFrequency);
    }
}

}  // namespace hb
