/*
 * Puts one coin or obstacle on a road piece. Refill draws the kind, CreateItem or CreateEnemy
 * finds the template, and both end in Place, which makes the copy a child of this component's
 * object. A null result means that nothing was placed, because a template is unset or the obstacle
 * list is empty.
 */
#include "game/levels/PlaneController.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

#include "engine/base/Random.h"
#include "engine/content/Copy.h"
#include "game/levels/PlaySessionManager.h"

namespace hb {

HB_REGISTER(PlaneController) {
    type.Base<Component>();
    type.Field("coinTemplate", &PlaneController::coinTemplate);
    type.Field("obstacleTemplates", &PlaneController::obstacleTemplates);
    type.Field("lanes", &PlaneController::lanes);
    type.Field("spread", &PlaneController::spread);
}

SceneObject* PlaneController::Place(const SceneObject& original, bool inLane) {
    SceneObject& copy = CopyOf(original, &Owner());
    float x = 0;
    if (inLane && !lanes.empty()) x = lanes[static_cast<size_t>(Random::Range(0, static_cast<int>(lanes.size())))];
    const Vector3 authored = original.GetTransform().LocalPosition();
    // Lane and spread are added to the position authored in the template: an authored x of 0.5 in
    // lane 2.6 gives 3.1. Without a lane, x stays as authored.
    copy.GetTransform().SetLocalPosition({authored.x + x, authored.y, authored.z + Random::Range(-spread, spread)});
    return &copy;
}

SceneObject* PlaneController::CreateItem() {
    const SceneObject* coin = coinTemplate.Get();
    return coin ? Place(*coin, true) : nullptr;
}

SceneObject* PlaneController::CreateEnemy() {
    if (obstacleTemplates.empty()) return nullptr;
    const SceneObject* obstacle = obstacleTemplates[static_cast<size_t>(Random::Range(0, static_cast<int>(obstacleTemplates.size())))].Get();
    // Wide obstacles are authored across the tunnel already; narrow ones take a lane.
    return obstacle ? Place(*obstacle, obstacle->tag != "Wide") : nullptr;
}

SceneObject* PlaneController::Refill(float coinFrequency) {
    // The kind is drawn before its template is looked up, so a coin drawn without a coin template
    // leaves the piece empty and does not fall back to an obstacle.
    return Random::Range(0.0f, 0.99f) <= coinFrequency ? CreateItem() : CreateEnemy();
}

float PlaneController::RunCoinFrequency() {
    const PlaySessionManager* session = PlaySessionManager::Instance();
    return session ? session->coinFrequency : 0.1f;
}

}  // namespace hb
