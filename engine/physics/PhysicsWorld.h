#pragma once
// The physics of one scene, on Bullet. Bodies and shapes register themselves when enabled;
// the world turns them into Bullet objects lazily, so that changes made while notices run
// (or while a scene is built) are applied in one place: before a step, after the notices
// of a step, and before any query.
//
// One step:
//   1. apply pending registrations and rebuilds; pick up moved Transforms and layers;
//   2. step Bullet by the fixed step;
//   3. write the poses of dynamic bodies back to their Transforms;
//   4. copy every touching pair (with its contact points) out of Bullet, keyed by the
//      registration ids of its two shapes, and compare with the last step's pairs;
//   5. deliver trigger-exited, trigger-entered and collided notices in key order,
//      re-checking that every receiver and shape is still alive before each call.
//
// Objects of the scene kept across scene changes share the active scene's world.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Scene.h"

namespace hb {

class CollisionShape;
class PhysicsBody;
class Joint;

class PhysicsWorld final : public Scene::Extension {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world that `object` takes part in (the active scene's one for kept objects).
    static PhysicsWorld& For(const SceneObject& object);
    static PhysicsWorld& For(Scene& scene);

    // New worlds start with the shared gravity (Physics::SetGravity).
    [[nodiscard]] static Vector3 DefaultGravity() noexcept;
    [[nodiscard]] Vector3 Gravity() const noexcept { return m_Gravity; }
    void SetGravity(Vector3 gravity);

    void Step(float deltaTime);
    // Queries see Transforms as they were at the last step; this brings moved Transforms
    // in now (registrations and shape changes are always applied before a query).
    void SyncTransforms();

    // Queries. A zero-length direction finds nothing. Distances are along the normalised
    // direction; k_Unlimited stands for no limit. A ray that starts inside a shape does not
    // hit it. RayCast passes over the shapes of `ignored` and of the objects below it.
    bool RayCast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance = k_Unlimited,
                 LayerMask mask = k_DefaultQueryLayers, TriggerHits triggers = TriggerHits::Include,
                 const SceneObject* ignored = nullptr);
    // RayCast for several rays of one direction at once (a piece's corners looking for the
    // ground), each answered as RayCast would; the broadphase is walked once for all of
    // them. Fills hits[i] and found[i] for the first k_MostParallelRays origins (found is
    // false past them) and answers how many hit.
    static constexpr size_t k_MostParallelRays = 8;
    int RayCastParallel(std::span<const Vector3> origins, Vector3 direction, std::span<RayHit> hits,
                        std::span<bool> found, float maxDistance = k_Unlimited, LayerMask mask = k_DefaultQueryLayers,
                        TriggerHits triggers = TriggerHits::Include, const SceneObject* ignored = nullptr);
    // Every hit, nearest first (one per shape).
    std::vector<RayHit> RayCastAll(Vector3 origin, Vector3 direction, float maxDistance = k_Unlimited,
                                   LayerMask mask = k_DefaultQueryLayers, TriggerHits triggers = TriggerHits::Include);
    // The first shape a sphere of `radius` touches when swept along the ray. Shapes that
    // already overlap the sphere at its start are not reported.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RayHit& hit, float maxDistance = k_Unlimited,
                    LayerMask mask = k_DefaultQueryLayers, TriggerHits triggers = TriggerHits::Include);
    // Fills `results` with shapes that overlap the sphere, in registration order, and
    // answers how many; never more than the buffer holds.
    int OverlapSphere(Vector3 center, float radius, std::span<CollisionShape*> results, LayerMask mask = k_AllLayers,
                      TriggerHits triggers = TriggerHits::Include);

    // The lowest point of the scenery: the bottom of the lowest solid shape that no body
    // carries. Below it nothing can land again. None when there is no such shape.
    [[nodiscard]] std::optional<float> LowestSceneryHeight();
    // Fills `results` with the dynamic bodies whose object stands below `height`, in
    // registration order, and answers how many; never more than the buffer holds.
    int BodiesBelow(float height, std::span<PhysicsBody*> results);

    // Per-pair exceptions to the layer matrix; take effect at once and last as long as
    // both shapes do.
    void IgnoreCollision(CollisionShape& a, CollisionShape& b, bool ignore = true);
    [[nodiscard]] bool IsCollisionIgnored(const CollisionShape& a, const CollisionShape& b) const;

    [[nodiscard]] int BodyCount() const noexcept;
    [[nodiscard]] int ShapeCount() const noexcept;

    // Called by the components.
    void Add(CollisionShape& shape);
    void Remove(CollisionShape& shape);
    void Changed(CollisionShape& shape);
    void Add(PhysicsBody& body);
    void Remove(PhysicsBody& body);
    void Changed(PhysicsBody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void Changed(Joint& joint);
    [[nodiscard]] int JointCount() const noexcept;
    // Drops the per-pair ignores of a shape that is being destroyed.
    static void Forget(const CollisionShape& shape);
    // Moves the registrations of objects that do not belong to `scene` out of this world
    // (they join the next active scene's world); used before the scene unloads.
    std::vector<Ref<Component>> DetachForeign(const Scene& scene);

    struct Impl;

private:
    Vector3 m_Gravity = DefaultGravity();  // before m_Impl, which reads it when made
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace hb
