#pragma once
// A level-completion hook: records the stars for the current scene's level (the best count
// is kept) and pays ten coins a star. Stars outside 0..3 are clamped; a scene that is not a
// catalogue level is logged and pays nothing.
#include "engine/base/Component.h"

namespace hb {

class Complet_Level : public Component {
public:
    static constexpr int32_t k_CoinsPerStar = 10;
    static constexpr int32_t k_MaxStars = 3;

    void LevelComplete(int32_t stars);
};

}  // namespace hb
