// Ray casts, sphere casts and sphere overlaps. Bullet's broadphase finds the candidate
// objects; every candidate shape is then tested on its own (compound children one by
// one), so layer masks, trigger filtering and mesh triangle data hold per shape, not per
// body. The queries pass their layer mask explicitly and never rely on a group/mask that
// an object happens to carry.
#include <algorithm>
#include <array>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/MeshCollision.h"
#include "engine/physics/detail/PrimitiveRay.h"
#include "engine/physics/detail/WorldImpl.h"

namespace hb {

using namespace physics_detail;

namespace {

// Decides whether one shape takes part in a query. The tests for a live record with geometry run
// before the layer, trigger and owner tests.
struct Filter {
    LayerMask mask;
    bool ignoreTriggers;
    const SceneObject* ignored = nullptr;  // its shapes and those below it are passed over
    [[nodiscard]] bool Accepts(const ShapeRecord& s) const {
        // LayerBit yields 0 for a layer outside 0..31, so such a shape matches no mask, not even
        // k_AllLayers. With layer 2 and k_DefaultQueryLayers the AND is 4 & ~4 = 0, and the shape
        // is rejected.
        if (!s.Live() || !s.geometry || !(LayerBit(s.layer) & mask) || (ignoreTriggers && s.trigger)) return false;
        if (!ignored) return true;
        const SceneObject& owner = s.shape->Owner();
        return &owner != ignored && !owner.IsDescendantOf(*ignored);
    }
};

// Calls fn(shapeRecord, worldPose) for every shape of a broadphase candidate that passes.
template <typename Fn>
void ForEachShape(const btCollisionObject* object, const Filter& filter, Fn&& fn) {
    // The user index tells what the user pointer points at, so it must be checked before the cast.
    // An object with any other index is passed over.
    if (object->getUserIndex() == k_ShapeObject) {
        auto* s = static_cast<ShapeRecord*>(object->getUserPointer());
        if (filter.Accepts(*s)) fn(*s, object->getWorldTransform());
    } else if (object->getUserIndex() == k_BodyObject) {
        auto* b = static_cast<BodyRecord*>(object->getUserPointer());
        // Without a compound the body's collision object carries its one shape directly, so the
        // object's transform is already the shape's pose. Any number of solids other than one
        // gives no call here.
        if (!b->compound) {
            if (b->solids.size() == 1 && filter.Accepts(*b->solids.front()))
                fn(*b->solids.front(), object->getWorldTransform());
            return;
        }
        // A compound child is posed relative to the body: with an unrotated body at x = 10 and a
        // child at x = 2, fn receives a pose at x = 12. childIndex has to match the child's
        // present slot in the compound, or the shape is tested in the wrong place.
        for (ShapeRecord* s : b->solids)
            if (filter.Accepts(*s))
                fn(*s, object->getWorldTransform() * b->compound->getChildTransform(s->childIndex));
    }
}

// The segment a query really tests. The direction is unit length when the segment is not empty, so
// a hit fraction times `length` is a world distance: 0.25 on a length of 40 is 10 units from the
// origin.
struct ClippedRay {
    Vector3 origin{0}, direction{0};
    float length = 0;
    [[nodiscard]] bool Empty() const { return length <= 0; }
    // The ray's two ends as the unrotated poses Bullet's single-object tests take.
    [[nodiscard]] btTransform From() const { return btTransform(btQuaternion::getIdentity(), ToBt(origin)); }
    [[nodiscard]] btTransform To() const {
        return btTransform(btQuaternion::getIdentity(), ToBt(origin + direction * length));
    }
};

// Unlimited rays end where they leave the world's bounds (grown by `margin`), so hit
// distances keep their precision.
ClippedRay Clip(const btDbvtBroadphase& broadphase, Vector3 origin, Vector3 direction, float maxDistance, float margin) {
    ClippedRay ray;
    ray.direction = math::Normalized(direction);
    // A zero direction, or a maxDistance that is zero, negative or NaN, returns with length 0,
    // which callers read as "nothing to test". The negated comparison is what catches NaN.
    if (ray.direction == Vector3{0} || !(maxDistance > 0)) return ray;
    ray.origin = origin;
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // The extra unit leaves some room beyond the outermost boxes, so a ray is not cut right at a
    // surface lying on the bounds.
    const Vector3 boxLo = FromBt(lo) - Vector3(margin + 1), boxHi = FromBt(hi) + Vector3(margin + 1);
    // Slab test: [enter, exit] is the stretch of the ray inside the box on the axes seen so far.
    // Starting `enter` at 0 discards whatever lies behind the origin.
    float enter = 0, exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis], d = ray.direction[axis];
        // A ray running parallel to this pair of faces would divide by nearly zero. It either
        // starts between them, and the axis sets no limit, or it can never enter the box.
        if (std::fabs(d) < 1e-12f) {
            if (o < boxLo[axis] || o > boxHi[axis]) return ray;
            continue;
        }
        float t0 = (boxLo[axis] - o) / d, t1 = (boxHi[axis] - o) / d;
        // A negative direction component meets the high face first, so the two distances are put
        // in order before they are merged.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    // With the grown box at -11..11 and a ray from x = 50 heading +x, t0 is -61 and t1 is -39, so
    // enter = 0 exceeds exit = -39 and the ray stays empty.
    if (enter > exit) return ray;
    // The length counts from the origin, not from the point of entry: from x = -50 heading +x into
    // a box of -11..11, enter is 39 and exit 61, and an unlimited ray gets length 61.
    ray.length = std::min(maxDistance, exit);
    return ray;
}

// Adds the mesh details to a hit. If the geometry or the component is not a mesh, or the index is
// no longer valid for the component, the hit keeps triangleIndex -1 and stays usable without them.
void FillTriangle(const ShapeRecord& s, int bulletTriangle, RayHit& hit) {
    const auto* mesh = dynamic_cast<const MeshCollision*>(s.geometry.get());
    const auto* component = dynamic_cast<const MeshShape*>(s.shape);
    if (!mesh || !component) return;
    // Bullet's triangle number belongs to the collision mesh; it must be translated before the
    // component can look up corners and colours.
    const int triangle = mesh->SourceTriangle(bulletTriangle);
    if (!component->IsValidTriangle(triangle)) return;
    hit.triangleIndex = triangle;
    hit.triangleCorners = component->WorldCorners(triangle);
    hit.triangleColors = component->CornerColors(triangle);
}

RayHit MakeHit(const ShapeRecord& s, Vector3 point, Vector3 normal, float distance, int bulletTriangle) {
    RayHit hit;
    hit.point = point;
    hit.normal = math::Normalized(normal);
    hit.distance = distance;
    hit.shape = s.shape;
    hit.body = s.body ? s.body->body : nullptr;
    // A negative index means the test reported no triangle, as the closed-form tests do.
    if (bulletTriangle >= 0) FillTriangle(s, bulletTriangle, hit);
    return hit;
}

// The nearest hit of one shape.
struct ShapeRayResult final : btCollisionWorld::RayResultCallback {
    btTransform pose;
    btVector3 normal{0, 0, 0};
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Returning the current closest fraction keeps Bullet's search limit as it was; returning
        // the new one below narrows it, so farther triangles can be dropped early.
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // A normal given in the shape's own space is turned by the rotation alone, since a
        // direction must not pick up the translation. `pose` therefore has to be set before the
        // test starts.
        normal = normalInWorldSpace ? r.m_hitNormalLocal : pose.getBasis() * r.m_hitNormalLocal;
        // Shape info can be null for convex shapes, and Bullet marks a compound child with part -1
        // while putting the child's index in m_triangleIndex. Without both checks that index would
        // pass for a triangle.
        triangle = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0 ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

// Bullet hands each candidate object to needsCollision; the whole test happens there and
// Bullet's own per-object test is skipped by answering false.
// The nearest hit of one shape along from..to: spheres, boxes and capsules in closed form,
// everything else (meshes) through Bullet.
bool RayTestShape(const ShapeRecord& s, btCollisionObject* object, const btTransform& pose,
                  const btTransform& from, const btTransform& to, float& fraction, btVector3& normal, int& triangle) {
    std::optional<PrimitiveRayHit> primitive;
    // The return value says whether the closed form covers this shape; `primitive` says whether
    // the ray hit. True with an empty `primitive` is a final miss and must not fall through to
    // Bullet.
    if (RayTestPrimitive(*s.geometry, pose, from.getOrigin(), to.getOrigin(), primitive)) {
        if (!primitive) return false;
        fraction = primitive->fraction;
        normal = primitive->normal;
        triangle = -1;
        return true;
    }
    ShapeRayResult result;
    result.pose = pose;
    // The shape's own geometry and pose are passed instead of those of the object, so a compound
    // child is tested alone and the result belongs to this one record.
    btCollisionWorld::rayTestSingle(from, to, object, s.geometry.get(), pose, result);
    if (!result.hasHit()) return false;
    fraction = result.m_closestHitFraction;
    normal = result.normal;
    triangle = result.triangle;
    return true;
}

// Gathers results for one ray, either all hits or the nearest. The results are mutable because
// needsCollision is const in Bullet's interface, yet it is where they are written.
struct RayQuery final : btCollisionWorld::RayResultCallback {
    Filter filter;
    ClippedRay ray;
    bool all = false;
    mutable std::vector<RayHit> hits;  // every hit, when `all`
    // The nearest one otherwise, made into a RayHit only once the search is over.
    mutable const ShapeRecord* nearestShape = nullptr;
    // Fractions run from 0 to 1, so 2 stands for "nothing yet" and still lets a hit at the very
    // end of the ray, fraction 1, count as nearer.
    mutable float nearest = 2;
    mutable btVector3 nearestNormal{0, 0, 0};
    mutable int nearestTriangle = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btTransform from = ray.From();
        const btTransform to = ray.To();
        ForEachShape(object, filter, [&](const ShapeRecord& s, const btTransform& pose) {
            float fraction = 1;
            btVector3 normal;
            int triangle = -1;
            if (!RayTestShape(s, object, pose, from, to, fraction, normal, triangle)) return;
            if (all) {
                const float distance = fraction * ray.length;
                hits.push_back(MakeHit(s, ray.origin + ray.direction * distance, FromBt(normal), distance, triangle));
            } else if (fraction < nearest) {
                // Only the raw values are kept while candidates are compared; building a RayHit
                // for each improvement would look up triangle corners and colours that are then
                // thrown away. On equal fractions the shape visited first stays.
                nearest = fraction;
                nearestShape = &s;
                nearestNormal = normal;
                nearestTriangle = triangle;
            }
        });
        return false;
    }
    // Requires nearestShape to be set. It is a plain pointer to the record, so this has to run
    // before the physics shapes can change.
    [[nodiscard]] RayHit Nearest() const {
        const float distance = nearest * ray.length;
        return MakeHit(*nearestShape, ray.origin + ray.direction * distance, FromBt(nearestNormal), distance,
                       nearestTriangle);
    }
    // Required by the interface, but not reached from the world's ray test, because needsCollision
    // turns each object down.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }
};

// The candidates of several rays at once: every object whose box meets the box round all
// of them.
struct ObjectCollector final : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>& found;
    // The buffer belongs to the caller and is emptied here, so its capacity carries over from one
    // query to the next.
    explicit ObjectCollector(std::vector<btCollisionObject*>& buffer) : found(buffer) { found.clear(); }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct ShapeSweepResult final : btCollisionWorld::ConvexResultCallback {
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    int triangle = -1;
    btTransform pose;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : pose.getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        triangle = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0 ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

// The counterpart of RayQuery for a moving sphere, keeping just the nearest hit. `sphere` is
// borrowed and must outlive the sweep; `ray` is the path of its centre.
struct SweepQuery final : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    ClippedRay ray;
    btSphereShape* sphere = nullptr;
    mutable RayHit best;
    mutable float nearest = 2;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btTransform from = ray.From();
        const btTransform to = ray.To();
        ForEachShape(object, filter, [&](const ShapeRecord& s, const btTransform& pose) {
            ShapeSweepResult result;
            result.pose = pose;
            // The sweep is run against this single shape at its own pose with no allowed
            // penetration, and the fraction it returns is measured along the centre's path.
            btCollisionWorld::objectQuerySingle(sphere, from, to, object, s.geometry.get(), pose, result, 0);
            // A shape the sphere already overlaps at its start is not a hit along the way.
            if (!result.hasHit() || result.m_closestHitFraction <= 0 || result.m_closestHitFraction >= nearest) return;
            nearest = result.m_closestHitFraction;
            best = MakeHit(s, FromBt(result.point), FromBt(result.normal), nearest * ray.length, result.triangle);
        });
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1; }
};

// Works in the mesh's local space: `center` must already be transformed, because the triangles
// arrive untransformed by the pose.
struct MeshSphereTest final : btTriangleCallback {
    btVector3 center;
    float radiusSq;
    bool touching = false;
    void processTriangle(btVector3* t, int, int) override {
        // The callback has no way to stop the mesh's enumeration, so the remaining triangles are
        // skipped cheaply once one has touched.
        if (touching) return;
        const Vector3 c = FromBt(center);
        const Vector3 q = ClosestPointOnTriangle(c, FromBt(t[0]), FromBt(t[1]), FromBt(t[2]));
        // Squared distances avoid a square root. Touching counts: with radius 2 and a closest
        // point exactly 2 away, 4 <= 4 holds.
        touching = glm::dot(q - c, q - c) <= radiusSq;
    }
};

bool SphereTouches(const ShapeRecord& s, const btTransform& pose, Vector3 center, float radius) {
    if (const auto* mesh = dynamic_cast<const MeshCollision*>(s.geometry.get())) {
        MeshSphereTest test;
        // Moving the centre into mesh space is cheaper than moving the triangles out of it. The
        // pose only rotates and translates, so the radius needs no change.
        test.center = pose.invXform(ToBt(center));
        test.radiusSq = radius * radius;
        const btVector3 extent(radius, radius, radius);
        // The box round the sphere limits the triangles that are visited; being larger than the
        // sphere at its corners, it still needs the exact test in the callback.
        mesh->processAllTriangles(&test, test.center - extent, test.center + extent);
        return test.touching;
    }
    // Other shapes compute the closest point themselves from the world-space centre, so the pose
    // is not used on this path.
    const Vector3 q = s.shape->ClosestPoint(center);
    return glm::dot(q - center, q - center) <= radius * radius;
}

// Receives the objects whose broadphase boxes meet the sphere's box and keeps the shapes that the
// sphere really touches. A compound body can add several records, one for each touching child.
struct OverlapQuery final : btBroadphaseAabbCallback {
    Filter filter;
    Vector3 center{0};
    float radius = 0;
    std::vector<const ShapeRecord*>& found;
    explicit OverlapQuery(std::vector<const ShapeRecord*>& buffer) : found(buffer) { found.clear(); }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        ForEachShape(object, filter, [&](const ShapeRecord& s, const btTransform& pose) {
            if (SphereTouches(s, pose, center, radius)) found.push_back(&s);
        });
        return true;
    }
};

}  // namespace

bool PhysicsWorld::RayCast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance, LayerMask mask,
                           TriggerHits triggers, const SceneObject* ignored) {
    // Flush comes before Clip and the search, since both read the broadphase that it may bring up
    // to date.
    m_Impl->Flush();
    RayQuery query;
    query.filter = {mask, triggers == TriggerHits::Ignore, ignored};
    query.ray = Clip(m_Impl->broadphase, origin, direction, maxDistance, 0);
    // On each path that returns false, `hit` keeps what the caller had in it.
    if (query.ray.Empty()) return false;
    const Vector3 end = query.ray.origin + query.ray.direction * query.ray.length;
    // The world's test serves only to walk the broadphase along the ray; the answer is collected
    // in `query` on the way.
    m_Impl->world.rayTest(ToBt(query.ray.origin), ToBt(end), query);
    if (!query.nearestShape) return false;
    hit = query.Nearest();
    return true;
}

std::vector<RayHit> PhysicsWorld::RayCastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                             TriggerHits triggers) {
    m_Impl->Flush();
    RayQuery query;
    query.filter = {mask, triggers == TriggerHits::Ignore};
    query.all = true;
    query.ray = Clip(m_Impl->broadphase, origin, direction, maxDistance, 0);
    if (query.ray.Empty()) return {};
    const Vector3 end = query.ray.origin + query.ray.direction * query.ray.length;
    m_Impl->world.rayTest(ToBt(query.ray.origin), ToBt(end), query);
    // Hits arrive in the order the broadphase visits objects, not by distance. The stable sort
    // keeps that order for equal distances; a shape contributes at most one hit.
    std::stable_sort(query.hits.begin(), query.hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    // A member of a local is not moved from implicitly on return, so without std::move the vector
    // would be copied.
    return std::move(query.hits);
}

int PhysicsWorld::RayCastParallel(std::span<const Vector3> origins, Vector3 direction, std::span<RayHit> hits,
                                  std::span<bool> found, float maxDistance, LayerMask mask, TriggerHits triggers,
                                  const SceneObject* ignored) {
    m_Impl->Flush();
    // The shortest span sets how many rays are handled; entries of `found` beyond that are left as
    // they were.
    const size_t count = std::min({origins.size(), hits.size(), found.size()});
    std::array<RayQuery, k_MostParallelRays> queries;
    // The box starts inside out, so the first ray's ends replace both corners. Two rays from
    // (0,0,0) and (4,0,0) going 10 down give x 0..4 and y -10..0.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    size_t rays = 0;
    for (size_t i = 0; i < count; ++i) {
        found[i] = false;
        // Rays beyond the fixed array are not cast, but the loop goes on so that their `found`
        // entries are still cleared.
        if (i >= queries.size()) continue;
        RayQuery& query = queries[i];
        query.filter = {mask, triggers == TriggerHits::Ignore, ignored};
        query.ray = Clip(m_Impl->broadphase, origins[i], direction, maxDistance, 0);
        if (query.ray.Empty()) continue;
        const btVector3 from = ToBt(query.ray.origin);
        const btVector3 to = ToBt(query.ray.origin + query.ray.direction * query.ray.length);
        lo.setMin(from);
        lo.setMin(to);
        hi.setMax(from);
        hi.setMax(to);
        ++rays;
    }
    // With no usable ray the box is still inside out and must not reach the broadphase.
    if (rays == 0) return 0;
    ObjectCollector candidates(m_Impl->rayCandidates);
    m_Impl->broadphase.aabbTest(lo, hi, candidates);
    for (btCollisionObject* object : candidates.found) {
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        // The shared box is only a coarse filter, so each usable ray runs its exact test on each
        // candidate. needsCollision is called directly for its side effects and its answer is
        // ignored.
        for (size_t i = 0; i < std::min(count, queries.size()); ++i)
            if (!queries[i].ray.Empty()) queries[i].needsCollision(proxy);
    }
    int hitCount = 0;
    for (size_t i = 0; i < std::min(count, queries.size()); ++i) {
        if (!queries[i].nearestShape) continue;
        // hits[i] is written only for a ray that hit, so `found` must be checked before reading
        // it.
        hits[i] = queries[i].Nearest();
        found[i] = true;
        ++hitCount;
    }
    return hitCount;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RayHit& hit, float maxDistance,
                              LayerMask mask, TriggerHits triggers) {
    // A radius that is zero, negative or NaN becomes a plain ray cast, which also means that
    // Bullet never gets a sphere without a size.
    if (!(radius > 0)) return RayCast(origin, direction, hit, maxDistance, mask, triggers);
    m_Impl->Flush();
    btSphereShape sphere(radius);
    SweepQuery query;
    query.filter = {mask, triggers == TriggerHits::Ignore};
    query.sphere = &sphere;
    // The sphere can touch something while its centre is still outside the bounds, so they grow by
    // the radius: with radius 3 and a top at y = 10, the centre's path is kept up to y = 14.
    query.ray = Clip(m_Impl->broadphase, origin, direction, maxDistance, radius);
    if (query.ray.Empty()) return false;
    const btTransform from(btQuaternion::getIdentity(), ToBt(query.ray.origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(query.ray.origin + query.ray.direction * query.ray.length));
    m_Impl->world.convexSweepTest(&sphere, from, to, query, 0);
    // `nearest` is still 2 when nothing was accepted; a real hit is at most 1.
    if (query.nearest > 1) return false;
    hit = query.best;
    return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<CollisionShape*> results, LayerMask mask,
                                TriggerHits triggers) {
    m_Impl->Flush();
    // Radius 0 is allowed and tests a single point, while negative and NaN radii find nothing.
    if (results.empty() || !(radius >= 0)) return 0;
    // The result buffer is shared by all calls on this world, so one overlap query has to finish
    // with it before another starts.
    OverlapQuery query(m_Impl->overlapFound);
    query.filter = {mask, triggers == TriggerHits::Ignore};
    query.center = center;
    query.radius = radius;
    const btVector3 extent(radius, radius, radius);
    m_Impl->broadphase.aabbTest(ToBt(center) - extent, ToBt(center) + extent, query);
    // Sorting by id makes the order independent of the broadphase tree. It comes before the cut to
    // the span's size, so with five matches and room for three, the three lowest ids are returned.
    std::sort(query.found.begin(), query.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
    const size_t count = std::min(results.size(), query.found.size());
    for (size_t i = 0; i < count; ++i) results[i] = query.found[i]->shape;
    return static_cast<int>(count);
}

// Gives no value when no shape qualifies, so the caller can tell an empty scene from scenery at
// height 0.
std::optional<float> PhysicsWorld::LowestSceneryHeight() {
    m_Impl->Flush();
    std::optional<float> lowest;
    for (const auto& record : m_Impl->shapes) {
        const physics_detail::ShapeRecord& s = *record;
        // Scenery here means live, solid shapes without a body that have their own collision
        // object.
        if (!s.Live() || s.body || s.trigger || !s.object || !s.geometry) continue;
        btVector3 min, max;
        // The world-space bounding box is used, so the result is a lower bound that may lie
        // somewhat under the visible surface.
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), min, max);
        if (!lowest || min.y() < *lowest) lowest = min.y();
    }
    return lowest;
}

// Compares the body's position, not its lowest point: a body at y = 1 whose shape reaches down to
// -1 is not below 0. A full span ends the search, so a return value equal to its size can mean
// that more bodies qualify.
int PhysicsWorld::BodiesBelow(float height, std::span<PhysicsBody*> results) {
    size_t count = 0;
    for (const auto& record : m_Impl->bodies) {
        if (count == results.size()) break;
        if (!record->Live() || !record->Dynamic()) continue;
        if (record->body->GetTransform().Position().y < height) results[count++] = record->body;
    }
    return static_cast<int>(count);
}

}  // namespace hb
