#pragma once
// A soft dark disc on the ground under its object: the shadow the lowest quality level
// draws instead of shadow maps (horses, riders, enemies, towers carry one). The disc lies
// flat on the ground straight below the object's origin, raised by `lift`, and thins as the
// object rises off it; at levels with shadow maps it is not drawn.
#include "engine/base/Component.h"
#include "engine/base/EnabledList.h"

namespace hb {

class BlobShadow final : public Component {
public:
    float radius = 0.8f;    // metres, where the disc has faded out
    float opacity = 0.45f;  // darkness at the centre, 0 to 1
    float lift = 0.03f;     // metres above the ground, clear of the surface it lies on

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ListPlace<BlobShadow> m_Listed;
};

}  // namespace hb
