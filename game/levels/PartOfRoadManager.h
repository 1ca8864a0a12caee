#pragma once
// One piece of the tunnel's road. It sizes its four walls to the tunnel when it starts,
// and in every physics step of a run in progress it checks whether the player has left it
// more than 20 metres behind; if so it moves to the front of the road and refills its
// floor with a coin or an obstacle.
#include "engine/base/Component.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Reflect.h"

namespace hb {

class PartOfRoadManager final : public Component {
    HB_REFLECT(PartOfRoadManager)

public:
    static constexpr float k_RecycleDistance = 20;

    Ref<SceneObject> left;
    Ref<SceneObject> right;
    Ref<SceneObject> top;
    Ref<SceneObject> bot;

    // Moves the piece to the front and refills it (what a physics step does when due).
    void Recycle();

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
};

}  // namespace hb
