#pragma once
// The game's door to physics: queries and settings of the active scene's world, and the
// engine system that steps it.
//
//   hb::InstallPhysics(engine);   // once, right after the engine is made
//   RayHit hit;
//   if (Physics::RayCast(origin, kDown, hit, k_Unlimited, LayerTable::Mask({"Ground"}))) ...
#include <span>
#include <vector>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"

namespace hb {

class Physics {
public:
    // The world of the active scene.
    [[nodiscard]] static PhysicsWorld& World();

    // Gravity of every world of the engine, present and future (metres per second squared).
    [[nodiscard]] static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static constexpr Vector3 k_DefaultGravity{0, -9.81f, 0};

    // The nearest hit; shapes of `ignored` and of the objects below it are passed over.
    static bool RayCast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance = k_Unlimited,
                        LayerMask mask = k_DefaultQueryLayers, TriggerHits triggers = TriggerHits::Include,
                        const SceneObject* ignored = nullptr);
    static bool RayCast(const Ray& ray, RayHit& hit, float maxDistance = k_Unlimited,
                        LayerMask mask = k_DefaultQueryLayers, TriggerHits triggers = TriggerHits::Include);
    // RayCast for several rays of one direction at once (see PhysicsWorld::RayCastParallel).
    static int RayCastParallel(std::span<const Vector3> origins, Vector3 direction, std::span<RayHit> hits,
                               std::span<bool> found, float maxDistance = k_Unlimited,
                               LayerMask mask = k_DefaultQueryLayers, TriggerHits triggers = TriggerHits::Include,
                               const SceneObject* ignored = nullptr);
    [[nodiscard]] static std::vector<RayHit> RayCastAll(Vector3 origin, Vector3 direction, float maxDistance = k_Unlimited,
                                                        LayerMask mask = k_DefaultQueryLayers,
                                                        TriggerHits triggers = TriggerHits::Include);
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RayHit& hit, float maxDistance = k_Unlimited,
                           LayerMask mask = k_DefaultQueryLayers, TriggerHits triggers = TriggerHits::Include);
    static bool SphereCast(const Ray& ray, float radius, RayHit& hit, float maxDistance = k_Unlimited,
                           LayerMask mask = k_DefaultQueryLayers, TriggerHits triggers = TriggerHits::Include);
    static int OverlapSphere(Vector3 center, float radius, std::span<CollisionShape*> results,
                             LayerMask mask = k_AllLayers, TriggerHits triggers = TriggerHits::Include);

    static void IgnoreCollision(CollisionShape& a, CollisionShape& b, bool ignore = true);
    [[nodiscard]] static bool IsCollisionIgnored(const CollisionShape& a, const CollisionShape& b);
    // The layer matrix (see LayerTable).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int a, int b);
    // Queries see Transforms as of the last step; this brings moves made since then in.
    static void SyncTransforms();
};

// Steps the active scene's world in every fixed step and carries the registrations of
// objects kept across scene changes over to the next scene's world.
class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine) : m_Engine(engine) {}
    void OnFixedStep(float fixedDelta) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneLoaded(Scene& scene) override;

private:
    Engine& m_Engine;
    std::vector<Ref<Component>> m_Travellers;
};

// Adds the physics system to `engine` (once; later calls return the same system).
PhysicsSystem& InstallPhysics(Engine& engine);

}  // namespace hb
