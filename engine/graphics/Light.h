#pragma once
// A light of the scene. The renderer uses the brightest enabled directional light as the
// sun (shining along the light object's +z) and the point lights nearest the camera.
#include "engine/base/Component.h"
#include "engine/base/EnabledList.h"
#include "engine/base/Math.h"

namespace hb {

enum class LightType { Directional, Point };

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float bounceIntensity = 1;  // strength of the light's share in the ambient term
    float range = 10;           // metres a point light reaches; it fades to nothing there

    // The light's colour scaled by its intensity, as the shader receives it.
    [[nodiscard]] Vector3 Radiance() const noexcept { return Vector3{color.r, color.g, color.b} * intensity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ListPlace<Light> m_Listed;
};

// Light that reaches every surface from all sides. A scene sets its own with one of these;
// without one the renderer uses k_DefaultColor.
class AmbientLight final : public Component {
public:
    static constexpr Color k_DefaultColor{0.38f, 0.40f, 0.46f, 1};
    Color color = k_DefaultColor;
    float intensity = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ListPlace<AmbientLight> m_Listed;
};

}  // namespace hb
