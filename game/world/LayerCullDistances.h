#pragma once
// Per-layer draw distances of a camera chosen by graphics quality: the setting with the
// highest minimum quality not above the current level (the first of equals; entry 0 when
// none qualifies) sets the camera's planes and its 32 layer distances, and the distances
// as fractions of the depth range are published to shaders as "_LayerCullDistances".
// A setting whose far plane is not beyond its near plane is warned about and changes
// nothing. Runs when the component first becomes active.
#include <array>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"

namespace hb {

class Camera;

struct QualitySpecificSettings {
    HB_REFLECT(QualitySpecificSettings)
    int minimumQualitySetting = 0;
    float nearPlane = 0.3f;
    float farPlane = 1000;
    std::array<float, 32> distances{};
};

class LayerCullDistances final : public Component {
    HB_REFLECT(LayerCullDistances)

public:
    std::vector<QualitySpecificSettings> settings;
    int pickedSetting = 0;
    std::vector<float> computedDistances;

    // The index the current quality level picks (0 when nothing qualifies).
    [[nodiscard]] int PickSetting() const;
    void Apply();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    Ref<Camera> m_Camera;
};

}  // namespace hb
