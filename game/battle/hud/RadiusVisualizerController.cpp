/*
 * Draws tower ranges with a growing pool of circle objects, placed under the tower or its ghost
 * while shown and under this object while hidden. Both methods first drop references to destroyed
 * circles, so the code after that can use the remaining entries directly.
 */
#include "game/battle/hud/RadiusVisualizerController.h"

#include <algorithm>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/Copy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/battle/affectors/Affector.h"
#include "game/battle/towers/Tower.h"
#include "game/battle/towers/TowerLevel.h"

namespace hb {

HB_REGISTER(RadiusVisualizerController) {
    type.Base<Component>();
    type.Field("radiusVisualizerTemplate", &RadiusVisualizerController::radiusVisualizerTemplate);
    type.Field("radiusVisualizerHeight", &RadiusVisualizerController::radiusVisualizerHeight);
    type.Field("localEuler", &RadiusVisualizerController::localEuler);
}

void RadiusVisualizerController::SetupRadiusVisualizers(Tower& tower, Component* ghost) {
    // A tower template (the ghost's) has no level object yet: its level's template serves.
    TowerLevel* level = tower.currentTowerLevel();
    const auto index = static_cast<size_t>(tower.currentLevel());
    // A negative level becomes a huge index in the cast above and fails this bound.
    if (!level && index < tower.levels.size()) level = tower.levels[index].Get();
    if (!level || !radiusVisualizerTemplate) return;
    // A circle destroyed with the object it hung under is made again.
    std::erase_if(m_RadiusVisualizers, [](const Ref<SceneObject>& c) { return !c.Get(); });
    const std::vector<ITowerRadiusProvider*> providers = level->GetRadiusVisualizers();
    for (size_t i = 0; i < providers.size(); ++i) {
        // Earlier passes have filled the slots below i, so one new circle is enough to make index
        // i valid.
        if (m_RadiusVisualizers.size() < i + 1) m_RadiusVisualizers.emplace_back(&CopyOf(*radiusVisualizerTemplate));
        SceneObject& circle = *m_RadiusVisualizers[i];
        circle.SetActive(true);
        Transform& parent = ghost ? ghost->Owner().GetTransform() : tower.Owner().GetTransform();
        Transform& t = circle.GetTransform();
        t.SetParent(&parent, false);
        t.SetLocalPosition({0, radiusVisualizerHeight, 0});
        // The scale is the diameter: a radius of 3 gives 6, so a template one unit across covers
        // the range exactly.
        const float size = 2 * providers[i]->effectRadius();
        t.SetLocalScale({size, size, size});
        t.SetLocalRotation(math::Euler(localEuler));
        if (MeshRenderer* renderer = circle.GetComponentInChildren<MeshRenderer>(true)) {
            renderer->GetMaterial(0).color = providers[i]->effectColor();
        }
    }
}

void RadiusVisualizerController::HideRadiusVisualizers() {
    std::erase_if(m_RadiusVisualizers, [](const Ref<SceneObject>& c) { return !c.Get(); });
    for (const auto& c : m_RadiusVisualizers) {
        // Moving the circles back here keeps them from being destroyed with the ghost, so that the
        // next setup can reuse them.
        c->GetTransform().SetParent(&Owner().GetTransform(), true);
        c->SetActive(false);
    }
}

}  // namespace hb
