#pragma once
// Sets a fresh ragdoll off: when it first becomes active every body in it takes
// `forceToAdd` as its velocity and a tumble about the ragdoll's right axis.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"

namespace hb {

class RigidbodyDelayedForce final : public Component {
    HB_REFLECT(RigidbodyDelayedForce)

public:
    Vector3 forceToAdd{0};

protected:
    void OnStart() override;
};

}  // namespace hb
