/*
 * Casts a ray down from the blob's object and turns the first surface that is not its own into a
 * disc centre and an opacity that falls linearly with height. The nearest-hit query runs first,
 * and the full list of hits is fetched only when that hit belongs to the object or its children.
 */
#include "engine/render/BlobShadowGround.h"

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"

namespace hb::render {

std::optional<BlobShadowSpot> FindBlobShadowSpot(const BlobShadow& blob) {
    const Transform& own = blob.GetTransform();
    const Vector3 origin = own.Position();
    BlobShadowSpot spot{origin + Vector3{0, blob.lift, 0}, std::clamp(blob.opacity, 0.0f, 1.0f)};
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !engine->Scenes().ActiveScene()) return spot;

    // From just above the origin, inside the object's own collider, which a ray leaving a
    // shape does not hit; the rare hit on the object itself falls back to every hit.
    constexpr float k_StartAbove = 0.05f;
    const Vector3 start = origin + Vector3{0, k_StartAbove, 0};
    // Lengthened by the start offset so the limit still counts from the origin: 6 + 0.05 = 6.05.
    const float reach = k_BlobShadowReach + k_StartAbove;
    const auto isOwn = [&own](const RayHit& hit) {
        const SceneObject* object = hit.Object();
        return object && (&object->GetTransform() == &own || object->GetTransform().IsChildOf(own));
    };
    RayHit nearest;
    const RayHit* ground = nullptr;
    // Declared outside the branch because `ground` may point into it until the end.
    std::vector<RayHit> hits;
    if (Physics::RayCast(start, Vector3{0, -1, 0}, nearest, reach, k_DefaultQueryLayers, TriggerHits::Ignore)) {
        if (!isOwn(nearest)) {
            ground = &nearest;
        } else {
            hits = Physics::RayCastAll(start, Vector3{0, -1, 0}, reach, k_DefaultQueryLayers, TriggerHits::Ignore);
            for (const RayHit& hit : hits)
                if (!isOwn(hit) && (!ground || hit.distance < ground->distance)) ground = &hit;
        }
    }
    if (!ground) return std::nullopt;
    const float height = std::max(ground->distance - k_StartAbove, 0.0f);
    spot.centre = ground->point + Vector3{0, blob.lift, 0};
    // An origin 3 m up gives distance 3.05, height 3 and half the opacity; at 6 m the factor is 0
    // and no spot is returned.
    spot.opacity *= std::clamp(1.0f - height / k_BlobShadowReach, 0.0f, 1.0f);
    if (spot.opacity <= 0) return std::nullopt;
    return spot;
}

}  // namespace hb::render
