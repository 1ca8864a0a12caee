#pragma once
// The game's door to navigation: queries on the active scene's mesh, and the engine
// system that builds each scene's mesh when it loads and steps it every frame.
//
//   hb::InstallNavigation(engine);   // once, right after the engine is made
//   NavMeshHit hit;
//   if (NavMesh::SamplePosition(point, hit, 2.0f)) agent->SetDestination(hit.position);
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavTypes.h"
#include "engine/scene/Engine.h"

namespace hb {

class NavMesh {
public:
    // The navigation of the active scene.
    [[nodiscard]] static NavMeshWorld& World();

    static bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, NavAreaMask mask = k_AllNavAreas);
    static bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, NavAreaMask mask = k_AllNavAreas);
    static bool RandomPoint(NavMeshHit& hit, NavAreaMask mask = k_AllNavAreas);
};

// Builds the mesh of every scene that has walkable geometry, navigation settings or path
// agents, right after its objects are enabled (navigation made by code after the load is
// built in the next frame); steps the active scene's navigation once
// per frame before the fixed physics steps; carries the agents and obstacles of objects
// kept across scene changes over to the next scene's navigation.
class NavigationSystem final : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine) : m_Engine(engine) {}
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneLoaded(Scene& scene) override;
    void OnBeforeFixedSteps(float deltaTime) override;

private:
    Engine& m_Engine;
    // Agents and obstacles of kept objects, between two scenes.
    std::vector<Ref<Component>> m_Travellers;
};

// Adds the navigation system to `engine` (once; later calls return the same system).
NavigationSystem& InstallNavigation(Engine& engine);

}  // namespace hb
