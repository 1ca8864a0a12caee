#pragma once
// Checks a whole content folder: the build list, then every .json file under it, read,
// checked and built the way the game would build it, without running any component.
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace hb {

class Engine;

struct ContentReport {
    std::vector<ContentProblem> problems;  // each once, in the order found
    size_t files = 0;                      // content files looked at, the build list included
};

// Builds into a private library of `engine`; nothing of it stays in the engine afterwards.
[[nodiscard]] ContentReport ValidateContentFolder(Engine& engine, const std::string& contentDir);

}  // namespace hb
