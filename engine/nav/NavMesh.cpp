/*
 * Forwards static queries to the active scene's NavMeshWorld and drives that world from engine
 * callbacks. Unloading the active scene parks its detached components in m_Travellers, the next
 * load attaches them to the new scene's world, and the per-frame callback steps it.
 */
#include "engine/nav/NavMesh.h"

#include <stdexcept>

#include "engine/nav/detail/NavMeshData.h"

namespace hb {

NavMeshWorld& NavMesh::World() {
    Scene* scene = Engine::Current().Scenes().ActiveScene();
    // The static queries all come through here, so they throw without an active scene, while the
    // per-frame step just returns.
    if (!scene) throw std::logic_error("Navigation needs an active scene");
    return NavMeshWorld::For(*scene);
}

bool NavMesh::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, NavAreaMask mask) {
    return World().Raycast(from, to, hit, mask);
}

bool NavMesh::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, NavAreaMask mask) {
    return World().SamplePosition(point, hit, maxDistance, mask);
}

bool NavMesh::RandomPoint(NavMeshHit& hit, NavAreaMask mask) { return World().RandomPoint(hit, mask); }

void NavigationSystem::OnSceneUnloading(Scene& scene) {
    if (&scene != m_Engine.Scenes().ActiveScene()) return;
    if (auto* world = scene.GetExtension<NavMeshWorld>()) {
        auto leaving = world->DetachForeign(scene);
        // Appending keeps components still waiting from an earlier unload.
        m_Travellers.insert(m_Travellers.end(), leaving.begin(), leaving.end());
    }
}

void NavigationSystem::OnSceneLoaded(Scene& scene) {
    // Waiting travellers force a build even when the scene uses no navigation itself.
    if (nav_detail::UsesNavigation(scene) || !m_Travellers.empty())
        NavMeshWorld::For(scene).Build(scene);
    // Emptied before attaching, so a reference that yields null is dropped, not retried at the
    // next load.
    auto travellers = std::move(m_Travellers);
    m_Travellers.clear();
    for (auto& ref : travellers)
        if (Component* c = ref.Get()) NavMeshWorld::Attach(*c);
}

void NavigationSystem::OnBeforeFixedSteps(float deltaTime) {
    Scene* scene = m_Engine.Scenes().ActiveScene();
    if (!scene) return;
    auto* world = scene->GetExtension<NavMeshWorld>();
    if (!world) return;
    // Navigation components added after the scene loaded: build on their first frame.
    if (!world->BuildAttempted()) world->Build(*scene);
    world->Step(deltaTime);
}

NavigationSystem& InstallNavigation(Engine& engine) {
    if (auto* existing = engine.GetSystem<NavigationSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<NavigationSystem>(engine));
}

}  // namespace hb
