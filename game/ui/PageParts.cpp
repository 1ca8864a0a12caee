/*
 * Gives menu pages shared helpers that keep no state of their own.
 */
#include "game/ui/PageParts.h"

#include <string>

#include "game/data/GameManager.h"

namespace hb {

void SetPageVisible(Canvas* canvas, SceneObject& page, bool visible) {
    if (canvas) canvas->SetShown(visible);
    else page.SetActive(visible);
}

// Without a canvas the parents count too: a page that is itself active still reads as hidden under
// an inactive parent.
bool IsPageVisible(const Canvas* canvas, const SceneObject& page) {
    return canvas ? canvas->IsShown() : page.ActiveInHierarchy();
}

void WriteBalances(TextLabel* coins, TextLabel* gems) {
    if (!GameManager::instanceExists()) return;
    const GameManager& manager = *GameManager::instance();
    if (coins) coins->text = std::to_string(manager.GetCurrency());
    if (gems) gems->text = std::to_string(manager.GetGems());
}

}  // namespace hb
