#pragma once
// The navigation of one scene: a Detour mesh built with Recast from the scene's walkable
// geometry (NavMeshSource, NavMeshSettings), tiled through DetourTileCache so that
// obstacles carve it while playing, and a DetourCrowd that moves the scene's path agents.
//
// One step (once per frame, with the scaled delta, before the fixed physics steps; a
// frozen clock skips it):
//   1. agents' changed settings, stop flags and moved transforms reach the crowd;
//   2. queued obstacle requests go to the tile cache until it says it is busy; the cache
//      rebuilds the tiles they touch (up to maxTileRebuildsPerFrame);
//   3. after a rebuild, every agent whose path crosses a rebuilt polygon, and every agent
//      with a partial path, is queued to plan again;
//   4. the planner spends up to iterationsPerUpdate search iterations on queued requests
//      and hands finished paths to the crowd;
//   5. the crowd steers and moves every agent;
//   6. each agent writes its position (and rotation) to its Transform and notices arrival.
//
// The mesh lies in world space. Objects kept across scene changes use the active scene's
// navigation.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nav/NavTypes.h"
#include "engine/scene/Scene.h"

namespace hb {

class PathAgent;
class NavMeshObstacle;

class NavMeshWorld final : public Scene::Extension {
public:
    NavMeshWorld();
    ~NavMeshWorld() override;

    static NavMeshWorld& For(const SceneObject& object);
    static NavMeshWorld& For(Scene& scene);

    // Builds the mesh from the scene's active NavMeshSource components and its
    // NavMeshSettings. A failure is logged with the scene's name and leaves every agent
    // off the mesh. Agents and obstacles enabled before the build join it.
    bool Build(Scene& scene);
    [[nodiscard]] bool IsBuilt() const noexcept;
    // A build was tried (it may have failed).
    [[nodiscard]] bool BuildAttempted() const noexcept;
    [[nodiscard]] int PolygonCount() const noexcept;
    [[nodiscard]] int TileCount() const noexcept;

    void Step(float deltaTime);
    // No obstacle request or tile rebuild is waiting.
    [[nodiscard]] bool IsUpToDate() const noexcept;

    // Queries, all within an area mask.
    // Walks the mesh surface from `from` towards `to`: a hit is a mesh edge (a wall) on
    // the way, with its position and the wall's normal; no hit reaches `to` (position).
    // A start off the mesh answers a hit at the start.
    bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, NavAreaMask mask = k_AllNavAreas) const;
    // The point of the mesh nearest to `point` within `maxDistance`.
    bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, NavAreaMask mask = k_AllNavAreas) const;
    // A point on the mesh drawn with the engine's shared generator (area-weighted).
    bool RandomPoint(NavMeshHit& hit, NavAreaMask mask = k_AllNavAreas) const;

    // The mesh's triangles in world space (three corners each) with one area per triangle;
    // for drawing it.
    void CollectTriangles(std::vector<Vector3>& corners, std::vector<NavArea>& areas) const;

    // Called by the components.
    void Add(PathAgent& agent);
    void Remove(PathAgent& agent);
    void Add(NavMeshObstacle& obstacle);
    void Remove(NavMeshObstacle& obstacle);

    // Takes the agents and obstacles of objects outside `scene` (kept across scene changes)
    // out of this navigation before the scene unloads; Attach puts one into the navigation
    // of the scene that is active then.
    std::vector<Ref<Component>> DetachForeign(const Scene& scene);
    static void Attach(Component& traveller);

    struct Impl;
    [[nodiscard]] Impl& Internals() noexcept { return *m_Impl; }

private:
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace hb
