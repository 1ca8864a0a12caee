#pragma once
// The row of star images of an end screen: the first `score` images get the earned-star
// picture; the others keep the picture of an unearned star they were authored with.
#include <cstdint>
#include <vector>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace hb {

class ScorePanel : public Component {
    HB_REFLECT(ScorePanel)

public:
    std::vector<Ref<Image>> starImages;  // in display order
    Ref<Sprite> achievedStarSprite;

    void SetStars(int32_t score);
};

}  // namespace hb
