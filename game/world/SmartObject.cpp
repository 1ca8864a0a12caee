/*
 * Poses each direct child twice a frame: first on the ring at the owner's height, then at the
 * point and tilt Ground finds beneath it. Ground works from the child's transform, so the ring
 * pose has to be set before it is called. Nothing is remembered between frames.
 */
#include "game/world/SmartObject.h"

#include <algorithm>
#include <array>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics.h"

namespace hb {

HB_REGISTER(SmartObject) {
    type.Base<Component>();
    type.Field("distance", &SmartObject::distance);
    type.Field("rotationOffset", &SmartObject::rotationOffset);
    type.Field("pieceTemplate", &SmartObject::pieceTemplate);
    type.Method("PlaceChildren", &SmartObject::PlaceChildren);
}

namespace {

// How far above a piece's top its ground rays start: what stands higher (a rider passing
// over the ring) is not the piece's ground.
constexpr float k_RayClearance = 0.5f;

}  // namespace

void SmartObject::OnFrame() { PlaceChildren(); }

void SmartObject::PlaceChildren() {
    const int n = Owner().ChildCount();
    if (n == 0) return;
    Transform& self = GetTransform();
    const Vector3 up = self.Up();
    Vector3 dir = self.Forward();
    // Four children give steps of 90 degrees. The early return above keeps this from dividing by
    // zero.
    const Quaternion step = glm::angleAxis(glm::radians(360.0f / static_cast<float>(n)), up);
    const Quaternion offset = glm::angleAxis(glm::radians(rotationOffset), up);
    for (int i = 0; i < n; ++i) {
        Transform& child = Owner().Child(i)->GetTransform();
        // Starting from the ring again means last frame's settled pose does not feed into this
        // one.
        child.SetPositionAndRotation(self.Position() + dir * distance, offset * math::LookRotation(dir, up));
        Vector3 center{0};
        const Vector3 normal = Ground(child, center);
        // The piece now leans with the ground normal, but the offset still turns it about the
        // owner's up direction.
        child.SetPositionAndRotation(center, offset * math::LookRotation(dir, normal));
        dir = step * dir;
    }
}

Vector3 SmartObject::Ground(Transform& child, Vector3& center) const {
    SceneObject& piece = child.Owner();
    Vector3 normal = math::kUp;
    // These defaults are the result for a piece without a BoxShape: it stays at ring height,
    // upright in the world.
    center = child.Position();
    if (const auto* box = piece.GetComponent<BoxShape>()) {
        const Vector3 c = box->center;
        const Vector3 half = box->size * 0.5f;
        const Vector3 corners[4] = {{c.x - half.x, c.y - half.y, c.z - half.z},
                                    {c.x + half.x, c.y - half.y, c.z - half.z},
                                    {c.x - half.x, c.y - half.y, c.z + half.z},
                                    {c.x + half.x, c.y - half.y, c.z + half.z}};
        Vector3 p = child.Position();
        Vector3 nn = math::kUp;
        // World height from the box's bottom to its top. An upright, unscaled box 2 high starts
        // its rays 2.5 above the bottom corners; an overturned one gives a negative lift, taken as
        // 0.
        const float lift = child.TransformPoint(c + Vector3(0, half.y, 0)).y - child.TransformPoint(c - Vector3(0, half.y, 0)).y;
        const Vector3 above = math::kUp * (std::max(lift, 0.0f) + k_RayClearance);
        // The nearest hits straight down that are not on the piece, all four at once.
        std::array<Vector3, 4> starts;
        for (size_t i = 0; i < starts.size(); ++i) starts[i] = child.TransformPoint(corners[i]) + above;
        std::array<RayHit, 4> hits;
        std::array<bool, 4> found{};
        Physics::RayCastParallel(starts, -math::kUp, hits, found, k_Unlimited, k_DefaultQueryLayers,
                                 TriggerHits::Include, &piece);
        for (size_t i = 0; i < hits.size(); ++i) {
            if (!found[i]) continue;
            // Later corners weigh more: from height 0, four hits at height 8 give 4, 6, 7 and 7.5.
            // A missed corner leaves the blend as it was.
            p += (hits[i].point - p) * 0.5f;
            nn += (hits[i].normal - nn) * 0.5f;
        }
        center = p;
        normal = math::Normalized(nn);
    }
    for (CollisionShape* shape : piece.GetComponentsInChildren<CollisionShape>()) shape->SetEnabled(true);
    return normal;
}

}  // namespace hb
