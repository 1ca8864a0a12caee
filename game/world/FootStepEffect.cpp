/*
 * Each frame a ray from the foot finds the ground, and the answer of GroundAt switches the dust
 * emission on or off. When a reference, a hit or a named ground is lacking, the frame ends early
 * and the emission stays as it was.
 */
#include "game/world/FootStepEffect.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "game/world/GroundSurface.h"

namespace hb {

HB_REGISTER(FootStepEffect) {
    type.Base<Component>();
    type.Field("rayStart", &FootStepEffect::rayStart);
    type.Field("particleOffset", &FootStepEffect::particleOffset);
    type.Field("PS", &FootStepEffect::PS);
}

// Squared distances order the corners just as real ones would, without roots. With 4, 1 and 1 for
// corners 0, 1 and 2, corner 1 wins, since the strict comparison keeps the lower index.
int FootStepEffect::DustyCorner(const RayHit& hit) {
    const auto& c = hit.triangleCorners;
    auto sqr = [&](int i) { return math::SqrMagnitude(c[static_cast<size_t>(i)] - hit.point); };
    int nearest = sqr(1) < sqr(0) ? 1 : 0;
    if (sqr(2) < sqr(nearest)) nearest = 2;
    return nearest;
}

void FootStepEffect::OnFrame() {
    Transform* start = rayStart.Get();
    if (!start) return;
    RayHit hit;
    // Trigger volumes are passed over: a rider's reach and kick volumes hold its own feet.
    if (!Physics::RayCast(start->Position(), -math::kUp, hit, k_Unlimited, k_DefaultQueryLayers, TriggerHits::Ignore)) return;
    const std::optional<Ground> ground = GroundAt(hit);
    if (!ground) return;
    const bool dusty = *ground == Ground::Dust;
    ParticleSystem* particles = PS.Get();
    if (dusty) {
        // The offset is the ground's height relative to this object: ground at 0.25 under an
        // object at 1 gives -0.75.
        if (Transform* offset = particleOffset.Get())
            offset->SetLocalPosition(Vector3{0, hit.point.y - GetTransform().Position().y, 0});
        if (particles) particles->SetEmissionEnabled(true);
    } else if (particles) {
        particles->SetEmissionEnabled(false);
    }
}

}  // namespace hb
