/*
 * Swaps sprites on the leading star images and never swaps them back, so a lower score set later
 * does not take stars away.
 */
#include "game/levels/ScorePanel.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>

namespace hb {

HB_REGISTER(ScorePanel) {
    type.Base<Component>();
    type.Field("starImages", &ScorePanel::starImages);
    type.Field("achievedStarSprite", &ScorePanel::achievedStarSprite);
    type.Method("SetStars", &ScorePanel::SetStars);
}

void ScorePanel::SetStars(int32_t score) {
    // A negative score would turn into a huge size_t below. Scores above the number of images are
    // capped.
    if (score <= 0) return;
    const size_t earned = std::min(static_cast<size_t>(score), starImages.size());
    for (size_t i = 0; i < earned; ++i)
        if (Image* image = starImages[i].Get()) image->sprite = achievedStarSprite;
}

}  // namespace hb
