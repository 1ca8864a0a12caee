#pragma once
// Turns its object by `rotationSpeed` degrees about each axis every frame (per frame, not
// per second).
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace hb {

class Rotator : public Component {
public:
    Vector3 rotationSpeed{0, 0, 0};

protected:
    void OnFrame() override;
};

}  // namespace hb
