#pragma once
// What every kind of menu page does the same way: show and hide by its canvas (or, without
// one, by its own object), and write the coin and gem balances into its labels.
#include "engine/base/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

namespace hb {

void SetPageVisible(Canvas* canvas, SceneObject& page, bool visible);
[[nodiscard]] bool IsPageVisible(const Canvas* canvas, const SceneObject& page);
// Nothing without a game manager; an unset label is skipped.
void WriteBalances(TextLabel* coins, TextLabel* gems);

}  // namespace hb
