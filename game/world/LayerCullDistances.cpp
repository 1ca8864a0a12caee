/*
 * Applies the camera planes and per-layer distances of the setting that fits the current quality
 * level. OnEnable looks up the camera first; Apply, run from OnStart or called directly, then gets
 * an index from PickSetting and writes to the camera and the shaders. Nothing here watches the
 * quality level, so a later change shows only after another Apply.
 */
#include "game/world/LayerCullDistances.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/ShaderGlobals.h"

namespace hb {

HB_REGISTER(QualitySpecificSettings) {
    type.Field("minimumQualitySetting", &QualitySpecificSettings::minimumQualitySetting);
    type.Field("nearPlane", &QualitySpecificSettings::nearPlane);
    type.Field("farPlane", &QualitySpecificSettings::farPlane);
    type.Field("distances", &QualitySpecificSettings::distances);
}

HB_REGISTER(LayerCullDistances) {
    type.Base<Component>();
    type.Field("settings", &LayerCullDistances::settings);
    type.Method("Apply", &LayerCullDistances::Apply);
}

void LayerCullDistances::OnEnable() { m_Camera = GetComponent<Camera>(); }

void LayerCullDistances::OnStart() { Apply(); }

int LayerCullDistances::PickSetting() const {
    const int level = QualitySettings::GetLevel();
    int picked = -1;
    // With minimums 0, 2, 2, 5 and level 3, entry 1 replaces entry 0, entry 2 is not strictly
    // higher and entry 3 is skipped, so the result is 1.
    for (size_t i = 0; i < settings.size(); ++i) {
        const int minimum = settings[i].minimumQualitySetting;
        if (minimum > level) continue;
        if (picked < 0 || minimum > settings[static_cast<size_t>(picked)].minimumQualitySetting) picked = static_cast<int>(i);
    }
    return picked < 0 ? 0 : picked;
}

void LayerCullDistances::Apply() {
    pickedSetting = PickSetting();
    // PickSetting returns 0 even for an empty list, so this stops the read below from going out of
    // range.
    if (pickedSetting >= static_cast<int>(settings.size())) return;
    const QualitySpecificSettings& s = settings[static_cast<size_t>(pickedSetting)];
    if (s.farPlane <= s.nearPlane) {
        Log::Warning("LayerCullDistances on '{}': setting {} has its far plane ({}) not beyond its near plane ({}); "
                     "the camera keeps its distances",
                     Owner().name, pickedSetting, s.farPlane, s.nearPlane);
        return;
    }
    if (Camera* camera = m_Camera.Get()) {
        camera->farPlane = s.farPlane;
        camera->nearPlane = s.nearPlane;
        camera->layerCullDistances = s.distances;
        camera->sphericalLayerCulling = true;
    }
    computedDistances.assign(s.distances.size(), 0);
    // Near 10, far 110 and distance 50 give 0.5; the check above keeps the divisor positive.
    for (size_t i = 0; i < s.distances.size(); ++i) computedDistances[i] = s.distances[i] / (s.farPlane - s.nearPlane);
    ShaderGlobals::SetFloatArray("_LayerCullDistances", computedDistances);
}

}  // namespace hb
