// The validator builds each scene's navigation mesh the way loading the scene would, so a
// scene whose geometry and settings together cannot be built (no walkable ground, more
// tiles than a mesh holds) is reported before anyone plays it, not logged as it loads.
#include "engine/content/ContentChecks.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/detail/NavMeshData.h"
#include "engine/scene/Scene.h"

namespace hb {
namespace {

void CheckNavMeshBuilds(const Scene& scene, const std::string& file, std::vector<ContentProblem>& out) {
    if (!nav_detail::UsesNavigation(scene)) return;
    const NavMeshSettings* authored = nav_detail::SettingsOf(scene);
    const NavMeshConfig settings = authored ? static_cast<const NavMeshConfig&>(*authored) : NavMeshConfig{};
    std::string error;
    if (nav_detail::BuildNavMesh(settings, nav_detail::CollectGeometry(scene), error)) return;
    ContentProblem problem{file, "", "", "", "the navigation mesh cannot be built: " + error};
    if (authored) {
        problem.object = ObjectPath(authored->Owner());
        problem.component = "NavMeshSettings";
    }
    out.push_back(std::move(problem));
}

const SceneContentCheckRegistrar s_NavMeshBuilds{&CheckNavMeshBuilds};

}  // namespace
}  // namespace hb
