#pragma once
// A gem pack of the shop: `gems` gems for `coinPrice` coins. Gems buy the decorations.
#include "game/ui/TowerDefenseMainMenu.h"

namespace hb {

class GemPackButton : public Component {
public:
    int32_t coinPrice = 0;
    int32_t gems = 0;
    Ref<TowerDefenseMainMenu> mainMenu;

    void Buy();
};

}  // namespace hb
