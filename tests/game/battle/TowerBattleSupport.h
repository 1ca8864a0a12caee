#pragma once
// Towers placed by code on the battle scenes, as the build menu will place them: a copy
// of the library's template, initialised on a placement area.
#include <string>

#include "engine/content/Copy.h"
#include "game/battle/towers/IPlacementArea.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLibrary.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace hb::test {

class TowerBattleFixture : public BattleSceneFixture {
protected:
    // A tower of `kind` from the level's library on the area at `areaPath` ("Placement/PadOrchard").
    Tower& Place(const std::string& kind, const std::string& areaPath, IntVector2 cell = {0, 0}) {
        const TowerLibrary* library = level->towerLibrary.Get();
        Tower& tower = CopyOf(*(*library)[kind]);
        auto* area = dynamic_cast<IPlacementArea*>(FindArea(areaPath));
        tower.Initialize(area, cell);
        return tower;
    }
    Component* FindArea(const std::string& path) {
        for (const auto& root : ActiveScene().Roots())
            if (path.rfind(root->name + "/", 0) == 0)
                if (SceneObject* o = root->Find(path.substr(root->name.size() + 1)))
                    for (const auto& c : o->Components())
                        if (dynamic_cast<IPlacementArea*>(c.get())) return c.get();
        return nullptr;
    }
    std::vector<Tower*> LiveTowers() {
        std::vector<Tower*> out;
        for (Tower* t : engine.FindComponents<Tower>())
            if (t->IsActiveAndEnabled() && !t->Owner().IsPendingDestroy()) out.push_back(t);
        return out;
    }
};

}  // namespace hb::test
