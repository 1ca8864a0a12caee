#pragma once
// The game's own checks of a content folder, on top of the engine's: every scene that a
// catalogue or a control names is built (listed in scenes.json) or planned (listed by a
// PlannedScenes asset), no price or cost is negative, and the stable sells each horse at
// the catalogue's price. validate-content runs them.
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace hb {

[[nodiscard]] std::vector<ContentProblem> CheckGameContent(const std::string& contentDir);

}  // namespace hb
