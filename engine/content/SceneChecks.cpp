/*
 * Keeps the registered scene checks and runs them in the order they were added.
 */
#include "engine/content/SceneChecks.h"

namespace hb {
namespace {

// Built on first use, so Add also works during static initialisation.
std::vector<SceneCheck>& Checks() {
    static std::vector<SceneCheck> checks;
    return checks;
}

}  // namespace

void SceneChecks::Add(SceneCheck check) { Checks().push_back(std::move(check)); }

void SceneChecks::Run(const Scene& scene, const std::string& file, std::vector<ContentProblem>& problems) {
    for (const auto& check : Checks()) check(scene, file, problems);
}

}  // namespace hb
