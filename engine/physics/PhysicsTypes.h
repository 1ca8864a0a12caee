#pragma once
// Value types of the physics facility: hits, contacts, collisions, layer masks.
// Everything a notice or a query hands out is a copy or a weak handle, so holding it past
// the call never reaches into freed memory.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ray.h"
#include "engine/base/Ref.h"

namespace hb {

class CollisionShape;
class PhysicsBody;
class SceneObject;

// A bit per layer (SceneObject::layer, 0..31).
using LayerMask = uint32_t;

inline constexpr int k_LayerCount = 32;
inline constexpr LayerMask k_AllLayers = 0xffffffffu;
// The layer that ordinary queries pass over (cursors, helpers that must not block rays).
inline constexpr int k_IgnoreQueriesLayer = 2;
// What a query looks at when the caller names no layers: everything but the layer above.
inline constexpr LayerMask k_DefaultQueryLayers = k_AllLayers & ~(1u << k_IgnoreQueriesLayer);
// "No distance limit": queries clip the ray to the world's bounds, which keeps the hit
// distance precise where a huge float length would not.
inline constexpr float k_Unlimited = std::numeric_limits<float>::infinity();

[[nodiscard]] constexpr LayerMask LayerBit(int layer) noexcept {
    return layer >= 0 && layer < k_LayerCount ? (1u << layer) : 0u;
}

// Whether a query reports trigger volumes.
enum class TriggerHits { Include, Ignore };

// One hit of a ray or sphere cast. For a mesh shape the triangle is reported with its
// corners in world space and their vertex colours; otherwise triangleIndex is -1.
struct RayHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Ref<CollisionShape> shape;
    Ref<PhysicsBody> body;  // empty for a static shape
    int triangleIndex = -1;
    std::array<Vector3, 3> triangleCorners{};
    std::array<Color, 3> triangleColors{};

    [[nodiscard]] SceneObject* Object() const;
};

// One contact point as the receiver of a notice sees it: the normal points from the other
// shape towards the receiver's, `separation` is negative while the shapes overlap.
struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};
    float separation = 0;
    Ref<CollisionShape> thisShape;
    Ref<CollisionShape> otherShape;
};

// What a receiver of OnCollided learns about the shape it touched. Contacts are copied
// when the step ends, before any notice runs.
struct Collision {
    Ref<CollisionShape> shape;  // the other shape
    Ref<PhysicsBody> body;      // the other shape's body, empty when it is static
    Ref<CollisionShape> thisShape;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0};  // the other's velocity minus the receiver's
    Vector3 impulse{0};           // total impulse the solver applied to the receiver

    [[nodiscard]] SceneObject* Object() const;
};

}  // namespace hb
