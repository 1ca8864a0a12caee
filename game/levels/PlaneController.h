#pragma once
// The floor of one road piece, where its coin or obstacle stands. It places a copy of the
// coin template or of one obstacle template, drawn at random, as its own child: in one of
// the lanes across the tunnel, somewhere along the piece.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Reflect.h"

namespace hb {

class PlaneController final : public Component {
    HB_REFLECT(PlaneController)

public:
    Ref<SceneObject> coinTemplate;
    std::vector<Ref<SceneObject>> obstacleTemplates;
    std::vector<float> lanes{-2.6f, 0.0f, 2.6f};  // x of each lane, metres
    float spread = 3;  // how far along the piece (either way) a thing may stand

    SceneObject* CreateItem();
    SceneObject* CreateEnemy();
    // A coin with chance `coinFrequency` (a draw from 0 to 0.99), else an obstacle.
    SceneObject* Refill(float coinFrequency);
    // The run's coin frequency; 0.1 without a play manager.
    [[nodiscard]] static float RunCoinFrequency();

private:
    SceneObject* Place(const SceneObject& original, bool inLane);
};

}  // namespace hb
