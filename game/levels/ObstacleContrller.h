#pragma once
// Gives a tunnel obstacle a look of its own when it is placed: a random orientation and
// scale within bounds, and, by chance, a spin. A centre obstacle rises to the middle of the
// tunnel's height shortly after it is placed.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"
#include "engine/scene/Routine.h"

namespace hb {

class ObstacleContrller final : public Component {
    HB_REFLECT(ObstacleContrller)

public:
    bool isCenter = false;
    float scaleFrequency = 0;  // chance 0..1
    Vector3 minScale{1, 1, 1};
    Vector3 maxScale{2, 2, 2};
    bool randomRotationAtStart = false;
    Vector3 minRotation{0};  // degrees
    Vector3 maxRotation{0};
    float rotationFrequency = 0;
    Vector3 dirRotation{0};
    float minSpeedRotation = 3;
    float maxSpeedRotaion = 6;
    float currentSpeedRotation = 0;
    bool isRotate = false;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Routine LiftToCentre();
};

}  // namespace hb
