#pragma once
// Scatters its object once, when it starts: moved by an offset drawn inside a box around
// where it was authored, and turned about its up axis by a random angle. Scenery that
// should not look laid out by hand (fence posts, bushes, coins along a track) uses it;
// the draws come from the engine's shared generator, so `--seed` repeats the layout.
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace hb {

class RandomPlacement : public Component {
public:
    Vector3 extents{0};  // metres, half the box's size on each local axis
    float maxYaw = 0;    // degrees either way about the up axis

protected:
    void OnStart() override;
};

}  // namespace hb
