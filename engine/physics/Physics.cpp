/*
 * Forwards static physics calls to the world of the active scene and drives that world from the
 * engine's callbacks. Gravity is kept once in the current engine's state, where worlds also read
 * their default. When the active scene unloads, components that outlive it are taken out of its
 * world and held as references; the next scene load puts those still usable into the world their
 * object then belongs to.
 */
#include "engine/physics/Physics.h"

#include <stdexcept>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/EngineState.h"

namespace hb {

namespace {
struct SharedGravity {
    Vector3 value = Physics::k_DefaultGravity;
};
Vector3& GlobalGravity() { return CurrentEngineState<SharedGravity>().value; }
}  // namespace

Vector3 PhysicsWorld::DefaultGravity() noexcept { return GlobalGravity(); }

// Looked up afresh on each call, so a scene change takes effect at once. The forwarding queries
// below go through here and therefore throw as well when no scene is active.
PhysicsWorld& Physics::World() {
    Scene* scene = Engine::Current().Scenes().ActiveScene();
    if (!scene) throw std::logic_error("Physics needs an active scene");
    return PhysicsWorld::For(*scene);
}

Vector3 Physics::Gravity() { return GlobalGravity(); }

// The shared value is written first, then pushed into the worlds that loaded scenes already have.
// A scene without a world is passed over.
void Physics::SetGravity(Vector3 gravity) {
    GlobalGravity() = gravity;
    if (Engine* engine = Engine::CurrentOrNull())
        for (Scene* scene : engine->Scenes().LoadedScenes())
            if (auto* world = scene->GetExtension<PhysicsWorld>()) world->SetGravity(gravity);
}

bool Physics::RayCast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance, LayerMask mask,
                      TriggerHits triggers, const SceneObject* ignored) {
    return World().RayCast(origin, direction, hit, maxDistance, mask, triggers, ignored);
}

bool Physics::RayCast(const Ray& ray, RayHit& hit, float maxDistance, LayerMask mask, TriggerHits triggers) {
    return World().RayCast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

int Physics::RayCastParallel(std::span<const Vector3> origins, Vector3 direction, std::span<RayHit> hits,
                             std::span<bool> found, float maxDistance, LayerMask mask, TriggerHits triggers,
                             const SceneObject* ignored) {
    return World().RayCastParallel(origins, direction, hits, found, maxDistance, mask, triggers, ignored);
}

std::vector<RayHit> Physics::RayCastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                        TriggerHits triggers) {
    return World().RayCastAll(origin, direction, maxDistance, mask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RayHit& hit, float maxDistance,
                         LayerMask mask, TriggerHits triggers) {
    return World().SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RayHit& hit, float maxDistance, LayerMask mask,
                         TriggerHits triggers) {
    return World().SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, mask, triggers);
}

int Physics::OverlapSphere(Vector3 center, float radius, std::span<CollisionShape*> results, LayerMask mask,
                           TriggerHits triggers) {
    return World().OverlapSphere(center, radius, results, mask, triggers);
}

void Physics::IgnoreCollision(CollisionShape& a, CollisionShape& b, bool ignore) {
    PhysicsWorld::For(a.Owner()).IgnoreCollision(a, b, ignore);
}

bool Physics::IsCollisionIgnored(const CollisionShape& a, const CollisionShape& b) {
    return World().IsCollisionIgnored(a, b);
}

// The table stores whether two layers collide, the opposite of this flag, so it is negated on the
// way in and again on the way out.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { LayerTable::SetCollision(a, b, !ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !LayerTable::Collides(a, b); }

void Physics::SyncTransforms() { World().SyncTransforms(); }

// Loaded scenes other than the active one are not stepped, and an active scene without a world is
// skipped.
void PhysicsSystem::OnFixedStep(float fixedDelta) {
    Scene* scene = m_Engine.Scenes().ActiveScene();
    if (!scene) return;
    if (auto* world = scene->GetExtension<PhysicsWorld>()) world->Step(fixedDelta);
}

void PhysicsSystem::OnSceneUnloading(Scene& scene) {
    if (&scene != m_Engine.Scenes().ActiveScene()) return;
    if (auto* world = scene.GetExtension<PhysicsWorld>()) {
        auto leaving = world->DetachForeign(scene);
        // Appended rather than assigned, so components still waiting from an earlier unload are
        // kept.
        m_Travellers.insert(m_Travellers.end(), leaving.begin(), leaving.end());
    }
}

void PhysicsSystem::OnSceneLoaded(Scene&) {
    // The list is taken over whole before anything is added, so the loop runs on a local copy that
    // no later callback can change. The clear is needed because a moved-from vector is not
    // promised to be empty.
    auto travellers = std::move(m_Travellers);
    m_Travellers.clear();
    for (auto& ref : travellers) {
        Component* c = ref.Get();
        // A component may have been destroyed or switched off while it waited. A switched-off
        // shape needs nothing here, since its own OnEnable adds it later.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* body = dynamic_cast<PhysicsBody*>(c)) PhysicsWorld::For(body->Owner()).Add(*body);
        else if (auto* shape = dynamic_cast<CollisionShape*>(c)) PhysicsWorld::For(shape->Owner()).Add(*shape);
    }
}

PhysicsSystem& InstallPhysics(Engine& engine) {
    // Returning the existing system keeps a second call from adding another one, which would step
    // the same world twice in every fixed step.
    if (auto* existing = engine.GetSystem<PhysicsSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
}

}  // namespace hb
