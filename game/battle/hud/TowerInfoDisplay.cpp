/*
 * Fills a tower's text labels from the data of one level, either the current one or a level the
 * caller names. A level out of range or with an empty entry returns before the first label is
 * written, so the panel keeps its earlier text.
 */
#include "game/battle/hud/TowerInfoDisplay.h"

#include <fmt/format.h>

#include "engine/content/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLevel.h"

namespace hb {

HB_REGISTER(TowerInfoDisplay) {
    type.Base<Component>();
    type.Field("towerName", &TowerInfoDisplay::towerName);
    type.Field("description", &TowerInfoDisplay::description);
    type.Field("dps", &TowerInfoDisplay::dps);
    type.Field("level", &TowerInfoDisplay::level);
    type.Field("health", &TowerInfoDisplay::health);
    type.Field("dimensions", &TowerInfoDisplay::dimensions);
    type.Field("upgradeCost", &TowerInfoDisplay::upgradeCost);
    type.Field("sellPrice", &TowerInfoDisplay::sellPrice);
}

namespace {

// An unset label is skipped, so a panel may carry only some of the fields.
void Write(const Ref<TextLabel>& label, std::string text) {
    if (TextLabel* l = label.Get()) l->text = std::move(text);
}

}  // namespace

void TowerInfoDisplay::Show(Tower& tower) { Show(tower, tower.currentLevel()); }

void TowerInfoDisplay::Show(Tower& tower, int32_t levelOfTower) {
    if (levelOfTower < 0 || static_cast<size_t>(levelOfTower) >= tower.levels.size()) return;
    TowerLevel* shown = tower.levels[static_cast<size_t>(levelOfTower)].Get();
    if (!shown) return;
    Write(towerName, tower.towerName);
    Write(description, shown->description());
    Write(dps, fmt::format("{:.2f}", shown->GetTowerDps()));
    // Current health belongs to the tower itself, while the maximum comes from the level being
    // shown.
    Write(health, fmt::format("{}/{}", FormatFloat(tower.configuration.currentHealth()), shown->maxHealth()));
    // Levels count from 0 in the code and from 1 on screen, so level 2 reads "3".
    Write(level, std::to_string(levelOfTower + 1));
    Write(dimensions, fmt::format("{}, {}", tower.dimensions.x, tower.dimensions.y));
    // The price shown is the next level's own cost: with three levels, level 1 shows the cost of
    // level 2.
    if (static_cast<size_t>(levelOfTower) + 1 < tower.levels.size()) {
        if (TowerLevel* next = tower.levels[static_cast<size_t>(levelOfTower) + 1].Get()) {
            Write(upgradeCost, std::to_string(next->cost()));
        }
    }
    Write(sellPrice, std::to_string(tower.GetSellLevel(levelOfTower)));
}

}  // namespace hb
