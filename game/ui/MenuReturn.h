#pragma once
// Where the front end handed play over: the menu scene and the pages on its stack (bottom
// first, by object name) when a mode's scene started loading. Leaving play through the
// pause menu loads that scene again and opens those pages, so a battle or the open world
// returns to the game-mode page it was started from and a checkpoint level to the map.
// Kept per engine: it outlives the menu scene, and every test starts without one.
#include <string>
#include <vector>

namespace hb {

struct MenuReturn {
    std::string sceneName;
    std::vector<std::string> pages;
    // Play began on the campaign's level map: the way back is the level map's own scene.
    bool fromLevelMap = false;
    bool pending = false;  // asked for by a return, until the menu scene opens the pages

    // The current engine's record.
    [[nodiscard]] static MenuReturn& Current();
};

}  // namespace hb
