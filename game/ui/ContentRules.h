#pragma once
// The game's own checks of a content folder, beyond what the engine's field hints check:
// a wired LoadingMenu.Load names a scene of the build list (or one marked not built yet),
// and in a scene with a game manager the stable sells each horse at the catalogue's price.
// validate-content runs them after the engine's checks.
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace hb {

[[nodiscard]] std::vector<ContentProblem> CheckGameContent(const std::string& contentDir);

}  // namespace hb
