#pragma once
// The opening zoom and view of the battle camera, set once before the first frame.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class Transform;

enum class StartZoomMode : int32_t { NoChange = 0, FurthestZoom = 1, NearestZoom = 2 };

class CameraInitialState : public Component {
public:
    StartZoomMode startZoomMode = StartZoomMode::NoChange;
    Ref<Transform> initialLookAt;

protected:
    void OnStart() override;
};

}  // namespace hb
