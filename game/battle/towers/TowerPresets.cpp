/*
 * Places preset towers when the component starts. Each preset is checked, copied from its
 * template, initialized on its area and then raised to its level; one that cannot be placed is
 * passed over and the rest still go ahead.
 */
#include "game/battle/towers/TowerPresets.h"

#include "engine/base/Log.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/towers/IPlacementArea.h"
#include "game/battle/towers/Tower.h"

namespace hb {

HB_REGISTER(TowerPreset) {
    type.Field("tower", &TowerPreset::tower);
    type.Field("area", &TowerPreset::area);
    type.Field("cell", &TowerPreset::cell);
    type.Field("level", &TowerPreset::level);
}
HB_REGISTER(TowerPresets) {
    type.Base<Component>();
    type.Field("towers", &TowerPresets::towers);
}

void TowerPresets::OnStart() {
    for (const TowerPreset& preset : towers) {
        const Tower* towerTemplate = preset.tower.Get();
        // The area is held as a plain component, so one that is not a placement area casts to null
        // and is skipped without a warning.
        auto* area = dynamic_cast<IPlacementArea*>(preset.area.Get());
        if (!towerTemplate || !area) continue;
        // Asked before copying, so a refused preset leaves no stray tower in the scene.
        if (area->Fits(preset.cell, towerTemplate->dimensions) != TowerFitStatus::Fits) {
            Log::Warning("A preset {} does not fit at ({}, {})", towerTemplate->towerName, preset.cell.x, preset.cell.y);
            continue;
        }
        Tower& tower = CopyOf(*towerTemplate);
        tower.Initialize(area, preset.cell);
        tower.UpgradeTowerToLevel(preset.level);
    }
}

}  // namespace hb
