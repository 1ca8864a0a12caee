#pragma once
// The range circles of the selected tower or the ghost: one circle per radius provider of
// the tower's current level. Circles are made once and reused; hiding parks them here.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace hb {

class SceneObject;
class Tower;

class RadiusVisualizerController : public Component {
public:
    Ref<SceneObject> radiusVisualizerTemplate;
    float radiusVisualizerHeight = 0.02f;
    Vector3 localEuler{0};

    void SetupRadiusVisualizers(Tower& tower, Component* ghost = nullptr);
    void HideRadiusVisualizers();
    [[nodiscard]] const std::vector<Ref<SceneObject>>& circles() const noexcept { return m_RadiusVisualizers; }

private:
    std::vector<Ref<SceneObject>> m_RadiusVisualizers;
};

}  // namespace hb
