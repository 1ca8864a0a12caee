// What the validator refuses in tower content beyond what fields can tell alone: attacks
// with nowhere to fire from, grids without cells, towers without levels or names, and
// libraries that offer one name twice.
#include <set>

#include "engine/content/ContentChecks.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/affectors/AttackAffector.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLevel.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/towers/TowerPlacementGrid.h"

namespace hb {

// An empty list is reported on the field itself, while an unset entry is reported under its own
// index, so one pass names each slot that needs filling.
HB_CONTENT_CHECK(AttackAffector, affector, report) {
    if (affector.projectilePoints.empty()) report.Problem("projectilePoints", "an attack needs at least one firing point");
    for (size_t i = 0; i < affector.projectilePoints.size(); ++i)
        if (!affector.projectilePoints[i]) report.Problem(IndexedName("projectilePoints", i), "no firing point is set");
    // The negated comparison also refuses NaN, for which any comparison is false; a plain fireRate
    // <= 0 would let it pass.
    if (!(affector.fireRate > 0)) report.Problem("fireRate", "the fire rate must be above 0");
    if (!affector.towerTargetter) report.Problem("towerTargetter", "an attack needs a targetter");
}

HB_CONTENT_CHECK(TowerPlacementGrid, grid, report) {
    if (grid.dimensions.x <= 0 || grid.dimensions.y <= 0) report.Problem("dimensions", "a grid needs at least one cell");
    // The grid divides 1 by this size when it is created, so zero would give WorldToGrid an
    // infinite factor. The negated form refuses NaN as well.
    if (!(grid.gridSize > 0)) report.Problem("gridSize", "the cell size must be above 0");
}

HB_CONTENT_CHECK(Tower, tower, report) {
    if (tower.levels.empty()) report.Problem("levels", "a tower needs at least one level");
    // An unset level is tested first, which keeps the else branch from reading levelData through
    // an empty reference.
    for (size_t i = 0; i < tower.levels.size(); ++i)
        if (!tower.levels[i]) report.Problem(IndexedName("levels", i), "no level is set");
        else if (!tower.levels[i]->levelData) report.Problem(IndexedName("levels", i), "the level has no level data");
    if (tower.towerName.empty()) report.Problem("towerName", "a tower needs a name");
    if (tower.dimensions.x <= 0 || tower.dimensions.y <= 0) report.Problem("dimensions", "a footprint needs at least one cell");
}

// A set collects the names met so far, and a failed insert marks a repeat. The first holder of a
// name passes and later ones are reported: for the names A, B, A the problem lands on index 2. Two
// towers with empty names count as a repeat too.
HB_CONTENT_CHECK(TowerLibrary, library, report) {
    std::set<std::string> names;
    for (size_t i = 0; i < library.configurations.size(); ++i) {
        const Tower* tower = library.configurations[i].Get();
        if (!tower) report.Problem(IndexedName("configurations", i), "no tower is set");
        else if (!names.insert(tower->towerName).second)
            report.Problem(IndexedName("configurations", i), "the tower name '" + tower->towerName + "' is used twice");
    }
}

}  // namespace hb
