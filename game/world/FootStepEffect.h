#pragma once
// Dust from a foot: every frame a ray goes straight down from `rayStart`; over dusty ground
// as `GroundAt` tells it (a ground mesh whose vertex colour at the hit triangle's nearest
// corner has alpha below 0.5, a dust strip of a floor's `GroundMap`), `particleOffset` is
// moved down to the ground and the emission of `PS` is on; over ground known to be anything
// else it is off. Over what names no ground (a crate) the emission stays as it was. A mesh
// without vertex colours counts as white: no dust. The ray passes through trigger volumes,
// which a character's feet always stand in (its reach).
#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

class ParticleSystem;
class Transform;
struct RayHit;

class FootStepEffect final : public Component {
    HB_REFLECT(FootStepEffect)

public:
    Ref<Transform> rayStart;
    Ref<Transform> particleOffset;
    Ref<ParticleSystem> PS;

    // The corner of the hit triangle nearest the hit point (0, 1 or 2); ties go to the
    // lower corner.
    [[nodiscard]] static int DustyCorner(const RayHit& hit);

protected:
    void OnFrame() override;
};

}  // namespace hb
