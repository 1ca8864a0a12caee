#pragma once
// Rules of the game's own that the content check applies to every scene it builds: a check
// looks at the scene as built (no component has run a step) and reports what breaks the
// rule. The game registers its checks from static initialisers, next to the components
// they are about.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace hb {

class Scene;

using SceneCheck = std::function<void(const Scene& scene, const std::string& file, std::vector<ContentProblem>& problems)>;

struct SceneChecks {
    static void Add(SceneCheck check);
    // Runs every registered check on `scene` (read from `file`).
    static void Run(const Scene& scene, const std::string& file, std::vector<ContentProblem>& problems);
};

}  // namespace hb
