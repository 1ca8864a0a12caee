#pragma once
// The scenes the game already names (a mode, a level) but that are not built yet. Loading
// one of them tells the player it is coming soon instead of failing; the content
// validator accepts their names in catalogues and controls. A scene leaves this list when
// it joins scenes.json.
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

namespace hb {

class PlannedScenes : public DataAsset {
public:
    std::vector<std::string> scenes;

    [[nodiscard]] bool Contains(const std::string& sceneName) const;
};

}  // namespace hb
