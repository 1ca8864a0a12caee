#pragma once
// A level-completion hook for designer-wired events: records the current level with the
// stars earned (its best is kept) and pays ten coins per star. A scene that is not in the
// level catalogue, or a run without the game manager, is reported and changes nothing.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

class Complet_Level final : public Component {
public:
    static constexpr int32_t k_CoinsPerStar = 10;

    void LevelComplete(int32_t stars);
};

}  // namespace hb
