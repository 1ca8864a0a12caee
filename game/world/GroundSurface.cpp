/*
 * Turns a ray's hit into a kind of ground by asking the most specific source first and falling
 * through to the next when it has no answer. GroundBelow casts the ray itself and then uses the
 * same order.
 */
#include "game/world/GroundSurface.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/Physics.h"
#include "game/world/FootStepEffect.h"
#include "game/world/GroundMap.h"

namespace hb {

HB_REGISTER(GroundSurface) {
    RegisterEnum<Ground>(
        {{"Grass", Ground::Grass}, {"Dust", Ground::Dust}, {"Wood", Ground::Wood}, {"Stone", Ground::Stone}});
    type.Base<Component>();
    type.Field("ground", &GroundSurface::ground);
}

const char* ToString(Ground ground) noexcept {
    switch (ground) {
        case Ground::Grass: return "grass";
        case Ground::Dust: return "dust";
        case Ground::Wood: return "wood";
        case Ground::Stone: return "stone";
    }
    return "grass";
}

// An empty result means the hit can't tell, which GroundAt must keep apart from false, a mesh
// known not to be dusty. The index check also ensures there is a triangle whose colours can be
// read.
std::optional<bool> DustAt(const RayHit& hit) {
    const auto* mesh = dynamic_cast<const MeshShape*>(hit.shape.Get());
    if (!mesh || !mesh->HasMesh() || hit.triangleIndex < 0) return std::nullopt;
    return hit.triangleColors[static_cast<size_t>(FootStepEffect::DustyCorner(hit))].a < 0.5f;
}

std::optional<Ground> GroundAt(const RayHit& hit) {
    SceneObject* object = hit.Object();
    const GroundMap* map = object ? object->GetComponent<GroundMap>() : nullptr;
    // A floor's map answers only where a strip covers the point; elsewhere the surface and the
    // vertex colours still get their say.
    if (map)
        if (const std::optional<Ground> strip = map->GroundAt(hit.point)) return strip;
    if (object)
        if (const auto* surface = object->GetComponentInParent<GroundSurface>()) return surface->ground;
    if (const std::optional<bool> dusty = DustAt(hit)) return *dusty ? Ground::Dust : Ground::Grass;
    // A floor with painted strips is known ground between them too.
    if (map) return Ground::Grass;
    return std::nullopt;
}

std::optional<Ground> GroundBelow(const Vector3& from, LayerMask layers) {
    RayHit hit;
    // A rider's reach and kick volumes hold its own feet: triggers are passed over.
    if (!Physics::RayCast(from, -math::kUp, hit, k_Unlimited, layers, TriggerHits::Ignore))
        return std::nullopt;
    // Here a hit that names no ground, such as a crate, counts as grass, so an empty result means
    // only that the ray hit nothing.
    return GroundAt(hit).value_or(Ground::Grass);
}

}  // namespace hb
