/*
 * Keeps one scene's navigation: builds its mesh, moves its agents over it and answers queries
 * about it, with the public methods forwarding to an Impl that holds the shared state. Build
 * collects the scene's triangles, makes the mesh, then the query object, crowd and planner that
 * point into it, and sets `built` once all of them succeeded; until then Step does nothing and the
 * queries return false. Queries and crowd agents share one set of filters, so a const query may
 * still add a filter for a new area mask. DetachForeign and Attach carry kept objects from one
 * scene's navigation to the next.
 */
#include "engine/nav/NavMeshWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/detail/NavAreas.h"
#include "engine/nav/detail/NavWorldImpl.h"
#include "engine/scene/Engine.h"

namespace hb {

NavMeshWorld::NavMeshWorld() : m_Impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, because unique_ptr must be able to delete it.
NavMeshWorld::~NavMeshWorld() = default;

NavMeshWorld& NavMeshWorld::For(Scene& scene) { return scene.GetOrAddExtension<NavMeshWorld>(); }

// An object in the kept scene, or in none, resolves to the active scene; any other uses its own.
NavMeshWorld& NavMeshWorld::For(const SceneObject& object) {
    Scene* scene = object.GetScene();
    if (Engine* engine = Engine::CurrentOrNull()) {
        Scene* active = engine->Scenes().ActiveScene();
        // Without an active scene a kept object stays with the kept scene; testing `active` stops
        // a null from replacing it and reaching the throw below.
        if (!scene || (scene == &engine->Scenes().KeptScene() && active)) scene = active;
    }
    if (!scene) throw std::logic_error("A navigation component needs an object in a scene");
    return For(*scene);
}

bool NavMeshWorld::Build(Scene& scene) { return m_Impl->Build(scene); }
bool NavMeshWorld::IsBuilt() const noexcept { return m_Impl->built; }
// Build clears both flags first and ends by setting one of them, so both are false only before the
// first build.
bool NavMeshWorld::BuildAttempted() const noexcept { return m_Impl->built || m_Impl->buildFailed; }
int NavMeshWorld::PolygonCount() const noexcept { return m_Impl->data ? m_Impl->data->polygonCount : 0; }
int NavMeshWorld::TileCount() const noexcept { return m_Impl->data ? m_Impl->data->tilesX * m_Impl->data->tilesZ : 0; }
void NavMeshWorld::Step(float deltaTime) { m_Impl->Step(deltaTime); }
void NavMeshWorld::Add(PathAgent& agent) { m_Impl->Join(agent); }
void NavMeshWorld::Remove(PathAgent& agent) { m_Impl->Leave(agent); }
void NavMeshWorld::Add(NavMeshObstacle& obstacle) { m_Impl->AddObstacle(obstacle); }
void NavMeshWorld::Remove(NavMeshObstacle& obstacle) { m_Impl->RemoveObstacle(obstacle); }

std::vector<Ref<Component>> NavMeshWorld::DetachForeign(const Scene& scene) { return m_Impl->DetachForeign(scene); }
void NavMeshWorld::Attach(Component& traveller) { Impl::Attach(traveller); }

// A world without a mesh counts as up to date even with requests queued, so waiting on this cannot
// hang after a failed build.
bool NavMeshWorld::IsUpToDate() const noexcept {
    return !m_Impl->built || (m_Impl->obstacleRequests.empty() && !m_Impl->tilesPending);
}

// Members are copied into plain lists first, because taking one out edits the containers being
// read: RemoveObstacle erases from both `obstacleRequests` and `carving`.
std::vector<Ref<Component>> NavMeshWorld::Impl::DetachForeign(const Scene& scene) {
    std::vector<Ref<Component>> leaving;
    auto foreign = [&](const Component& c) { return c.Owner().GetScene() != &scene; };
    std::vector<PathAgent*> members;
    for (const auto& ref : agents)
        if (PathAgent* a = ref.Get()) members.push_back(a);
    for (const auto& ref : waiting)
        if (PathAgent* a = ref.Get()) members.push_back(a);
    for (PathAgent* a : members) {
        if (!foreign(*a)) continue;
        Leave(*a);
        a->m_World = nullptr;
        leaving.emplace_back(a);
    }
    std::vector<NavMeshObstacle*> obstacles;
    for (const auto& request : obstacleRequests)
        if (NavMeshObstacle* o = request.obstacle.Get()) obstacles.push_back(o);
    for (const auto& ref : carving)
        if (NavMeshObstacle* o = ref.Get()) obstacles.push_back(o);
    for (NavMeshObstacle* o : obstacles) {
        // A cleared m_World marks an obstacle already taken out, so one listed twice is returned
        // once.
        if (!foreign(*o) || !o->m_World) continue;
        // This also empties m_Refs. SubmitObstacleRequests resumes at the piece numbered
        // m_Refs.size(), so leftover references would make the next world skip pieces.
        RemoveObstacle(*o);
        o->m_World = nullptr;
        leaving.emplace_back(o);
    }
    return leaving;
}

// A disabled traveller is left alone. m_World is set before Add because Build passes over waiting
// agents that have no world.
void NavMeshWorld::Impl::Attach(Component& traveller) {
    if (!traveller.IsActiveAndEnabled()) return;
    NavMeshWorld& world = NavMeshWorld::For(traveller.Owner());
    if (auto* agent = dynamic_cast<PathAgent*>(&traveller)) {
        agent->m_World = &world;
        world.Add(*agent);
    } else if (auto* obstacle = dynamic_cast<NavMeshObstacle*>(&traveller)) {
        obstacle->m_World = &world;
        world.Add(*obstacle);
    }
}

namespace nav_detail {

NavGeometry CollectGeometry(const Scene& scene) {
    NavGeometry geometry;
    std::vector<NavMeshSource*> sources;
    scene.FindComponents(sources);
    for (const NavMeshSource* source : sources) {
        if (!source->IsEnabled()) continue;
        source->CollectTriangles(geometry.corners);
        // Keeps one area per triangle: resize fills just the new entries. If the first source
        // gives 12 corners and the second 6 more, areas grows from 4 to 6 and the last two take
        // the second source's area.
        geometry.areas.resize(geometry.corners.size() / 3, RasterArea(source->area));
    }
    return geometry;
}

namespace {
template <typename T>
bool Has(const Scene& scene) {
    std::vector<T*> found;
    scene.FindComponents(found, true);
    return !found.empty();
}
}  // namespace

// Any one of the three is enough, so a scene with agents but no ground is still checked. An
// obstacle alone does not count.
bool UsesNavigation(const Scene& scene) {
    return Has<NavMeshSource>(scene) || Has<NavMeshSettings>(scene) || Has<PathAgent>(scene);
}

// With several settings components the first one found wins; null tells the callers to use the
// defaults.
const NavMeshSettings* SettingsOf(const Scene& scene) {
    std::vector<NavMeshSettings*> found;
    scene.FindComponents(found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace nav_detail

bool NavMeshWorld::Impl::Build(Scene& scene) {
    sceneName = scene.Name();
    const NavMeshSettings* authored = nav_detail::SettingsOf(scene);
    // A copy, so later edits to the component have no effect until the next build.
    settings = authored ? static_cast<const NavMeshConfig&>(*authored) : NavMeshConfig{};
    // A second build: what took part in the first joins the new mesh.
    for (const auto& ref : agents)
        if (PathAgent* agent = ref.Get()) {
            // Must happen while the old crowd still exists; it is freed further down.
            Leave(*agent);
            waiting.emplace_back(agent);
        }
    for (const auto& ref : carving)
        if (NavMeshObstacle* obstacle = ref.Get()) {
            // These references belong to the old tile cache, so they are forgotten rather than
            // queued for removal, and carving starts again from the first piece.
            obstacle->m_Refs.clear();
            obstacleRequests.push_back({true, obstacle, 0});
        }
    // Pending removals name obstacles of the old cache, which goes away with its mesh; additions
    // stay for the new one.
    std::erase_if(obstacleRequests, [](const ObstacleRequest& r) { return !r.add; });
    carving.clear();
    tilesPending = false;
    // The planner, crowd and query refer to the old mesh, so they are dropped before `data` is
    // replaced.
    planner = nav_detail::NavPathPlanner{};
    crowd.reset();
    query.reset();
    built = false;
    buildFailed = false;
    std::string error;
    // Every failure from here on has to fill `error`: the check below looks at nothing else, and
    // the code after it uses `data` and `crowd` untested.
    data = nav_detail::BuildNavMesh(settings, nav_detail::CollectGeometry(scene), error);
    if (data) {
        query.reset(dtAllocNavMeshQuery());
        crowd.reset(dtAllocCrowd());
        if (!query || dtStatusFailed(query->init(data->mesh.get(), settings.maxSearchNodes)))
            error = "could not initialise the mesh queries";
        else if (!crowd || !crowd->init(settings.maxAgents, std::max(settings.agentRadius * 2.0f, 1.0f), data->mesh.get()))
            error = "could not initialise the crowd";
        else if (!planner.Init(*data->mesh, settings.maxSearchNodes, static_cast<size_t>(settings.pathQueueSize)))
            error = "could not initialise the path planner";
    }
    if (!error.empty()) {
        Log::Error("[NAV] Cannot build the navigation mesh of scene '{}': {}. Its agents stay off the mesh.", sceneName,
                   error);
        data.reset();
        query.reset();
        crowd.reset();
        buildFailed = true;
        return false;
    }
    // Velocity sampling grids of the four avoidance qualities, coarse to fine.
    static constexpr unsigned char k_Divs[4] = {5, 5, 7, 7}, k_Rings[4] = {2, 2, 2, 3}, k_Depth[4] = {1, 2, 3, 3};
    // Read the tables by column: quality 0 tries at most 5 * 2 + 1 = 11 velocities in one pass,
    // quality 3 at most 7 * 3 + 1 = 22 in each of three passes. Parameters not set here keep the
    // crowd's values.
    for (int q = 0; q < 4; ++q) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(q);
        p.velBias = 0.5f;
        p.adaptiveDivs = k_Divs[q];
        p.adaptiveRings = k_Rings[q];
        p.adaptiveDepth = k_Depth[q];
        crowd->setObstacleAvoidanceParams(q, &p);
    }
    agents.assign(static_cast<size_t>(settings.maxAgents), nullptr);
    // The new crowd has fresh filters, so old masks no longer match their slots. Registering the
    // full mask first puts it in slot 0, which the fallback in FilterFor relies on.
    filterMasks.clear();
    (void)FilterFor(k_AllNavAreas);
    built = true;
    Log::Debug("[NAV] Scene '{}': navigation mesh of {} polygons in {} tiles", sceneName, data->polygonCount,
               data->tilesX * data->tilesZ);
    // Moved out first, so that a Join adding to `waiting` cannot disturb this loop. Agents that
    // have lost their world or already have a crowd index are passed over.
    auto joining = std::move(waiting);
    waiting.clear();
    for (auto& ref : joining)
        if (PathAgent* agent = ref.Get(); agent && agent->m_World && agent->m_CrowdIndex < 0) Join(*agent);
    return true;
}

// Nothing is excluded, so the mask alone decides which polygons are allowed; the costs are the
// same for every mask.
void NavMeshWorld::Impl::InitFilter(dtQueryFilter& filter, NavAreaMask mask) const {
    filter.setIncludeFlags(nav_detail::IncludeFlags(mask));
    filter.setExcludeFlags(0);
    filter.setAreaCost(static_cast<int>(NavArea::Walkable), settings.walkableCost);
    filter.setAreaCost(static_cast<int>(NavArea::FlyersOnly), settings.flyersOnlyCost);
}

// The crowd steers with one of 16 query filters per agent. Each distinct area mask gets
// the next free filter the first time an agent or query uses it; filter 0 is "every
// area". A seventeenth mask cannot have its own filter: it borrows the filter of the
// widest mask already known that allows no area outside it (at worst filter 0's
// neighbour rule below), and the first time this happens it is logged.
const dtQueryFilter& NavMeshWorld::Impl::FilterFor(NavAreaMask mask, int* index) {
    auto found = std::find(filterMasks.begin(), filterMasks.end(), mask);
    // For an unknown mask this equals filterMasks.size(), which is the next free filter.
    int slot = static_cast<int>(found - filterMasks.begin());
    if (found == filterMasks.end()) {
        if (filterMasks.size() < DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            filterMasks.push_back(mask);
            InitFilter(*crowd->getEditableFilter(slot), mask);
        } else {
            slot = -1;
            int bestBits = -1;
            for (size_t i = 0; i < filterMasks.size(); ++i) {
                const auto known = static_cast<unsigned>(filterMasks[i]);
                // Skips masks that allow an area the caller did not ask for. For a wanted mask of
                // binary 0110, a known 0010 qualifies and a known 1010 does not.
                if ((known & ~static_cast<unsigned>(mask)) != 0) continue;
                const int bits = std::popcount(known & 0xffffu);
                if (bits > bestBits) {
                    bestBits = bits;
                    slot = static_cast<int>(i);
                }
            }
            if (!filtersFullLogged) {
                filtersFullLogged = true;
                Log::Warning("[NAV] Scene '{}' uses more than {} area masks; mask {} shares a narrower one's filter",
                             sceneName, DT_CROWD_MAX_QUERY_FILTER_TYPE, mask);
            }
            if (slot < 0) slot = 0;
        }
    }
    if (index) *index = slot;
    // The filter lives in the crowd, so the reference is dead once another Build replaces it.
    return *crowd->getFilter(slot);
}

Vector3 NavMeshWorld::Impl::QueryExtents() const {
    const float across = std::max(settings.agentRadius * 2.0f, 1.0f);
    return {across, std::max(settings.agentHeight, 1.0f), across};
}

// The planner runs before the crowd so that a path finished in this step can steer in it, and
// positions are written back last. A zero or negative delta also leaves obstacle requests waiting.
void NavMeshWorld::Impl::Step(float deltaTime) {
    if (!built || deltaTime <= 0) return;
    for (const auto& ref : agents)
        if (PathAgent* agent = ref.Get()) SyncAgent(*agent);
    SubmitObstacleRequests();
    UpdateTiles(deltaTime);
    planner.Update(settings.iterationsPerUpdate, *this);
    crowd->update(deltaTime, nullptr);
    for (const auto& ref : agents)
        if (PathAgent* agent = ref.Get()) WriteBack(*agent, deltaTime);
}

// True means blocked, including when the start is off the mesh or the walk fails; false means the
// end was reached, or that there is no mesh.
bool NavMeshWorld::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, NavAreaMask mask) const {
    hit = {};
    Impl& m = *m_Impl;
    if (!m.built) return false;
    const dtQueryFilter& filter = m.FilterFor(mask);
    const Vector3 extents = m.QueryExtents();
    dtPolyRef start = 0;
    Vector3 onMesh{0};
    // Detour can succeed and still find no polygon, leaving the reference 0, so both are tested.
    if (dtStatusFailed(m.query->findNearestPoly(&from.x, &extents.x, &filter, &start, &onMesh.x)) || !start) {
        hit.position = from;
        hit.hit = true;
        return true;
    }
    float t = 0;
    Vector3 normal{0};
    dtPolyRef visited[64];
    int count = 0;
    if (dtStatusFailed(m.query->raycast(start, &onMesh.x, &to.x, &filter, &t, &normal.x, visited, &count, 64))) {
        hit.position = onMesh;
        hit.hit = true;
        return true;
    }
    // The walk is measured in plan, so the end takes the start's height: from (0, 1, 0) to (3, 5,
    // 4) the flat end is (3, 1, 4), 5 metres away.
    const Vector3 flatEnd{to.x, onMesh.y, to.z};
    // Detour returns a huge t when no wall is met; otherwise t is the fraction of the way to the
    // wall.
    if (t > 1.0f) {
        // Reached the end without meeting a wall: where the walk ends, on the mesh.
        float h = onMesh.y;
        if (count > 0) m.query->getPolyHeight(visited[count - 1], &to.x, &h);
        hit.position = {to.x, h, to.z};
        hit.distance = math::Distance(onMesh, flatEnd);
        return false;
    }
    hit.position = onMesh + (flatEnd - onMesh) * t;
    if (count > 0) m.query->getPolyHeight(visited[count - 1], &hit.position.x, &hit.position.y);
    hit.normal = normal;
    // Taken after the height is looked up, so it includes any rise, unlike the flat distance of an
    // unblocked walk.
    hit.distance = math::Distance(onMesh, hit.position);
    hit.hit = true;
    return true;
}

bool NavMeshWorld::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, NavAreaMask mask) const {
    hit = {};
    Impl& m = *m_Impl;
    // Written so that a NaN distance is refused too.
    if (!m.built || !(maxDistance > 0)) return false;
    const dtQueryFilter& filter = m.FilterFor(mask);
    const Vector3 extents{maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vector3 nearest{0};
    if (dtStatusFailed(m.query->findNearestPoly(&point.x, &extents.x, &filter, &ref, &nearest.x)) || !ref) return false;
    // The search box is a cube; keep to the sphere.
    const float distance = math::Distance(point, nearest);
    // With maxDistance 2, a point 1.5 away in both x and z fits the cube but lies about 2.12 away,
    // so it is refused.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.normal = math::kUp;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

namespace {
// Detour wants [0, 1); the shared generator's upper end is included.
float DrawUnit() {
    const float v = Random::Value();
    // The largest float below 1.
    return v >= 1.0f ? 0.99999994f : v;
}
}  // namespace

bool NavMeshWorld::RandomPoint(NavMeshHit& hit, NavAreaMask mask) const {
    hit = {};
    Impl& m = *m_Impl;
    if (!m.built) return false;
    const dtQueryFilter& filter = m.FilterFor(mask);
    dtPolyRef ref = 0;
    Vector3 point{0};
    if (dtStatusFailed(m.query->findRandomPoint(&filter, &DrawUnit, &ref, &point.x)) || !ref) return false;
    hit.position = point;
    hit.normal = math::kUp;
    hit.hit = true;
    return true;
}

// Appends to both lists without clearing them; with no mesh they stay as they were.
void NavMeshWorld::CollectTriangles(std::vector<Vector3>& corners, std::vector<NavArea>& areas) const {
    const Impl& m = *m_Impl;
    if (!m.built) return;
    const dtNavMesh& mesh = *m.data->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Tile slots not in use have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int t = 0; t < detail.triCount; ++t) {
                // Each triangle takes four bytes, three corner indices and one of edge flags: with
                // triBase 10, triangle 2 starts at byte 48.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + static_cast<unsigned>(t)) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount name the polygon's own corners, the rest extra
                    // detail vertices: with vertCount 5 and vertBase 20, index 6 is detail vertex
                    // 21.
                    const float* v = tri[k] < poly.vertCount
                                         ? &tile->verts[poly.verts[tri[k]] * 3]
                                         : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
                    corners.emplace_back(v[0], v[1], v[2]);
                }
                areas.push_back(static_cast<NavArea>(poly.getArea()));
            }
        }
    }
}

}  // namespace hb
