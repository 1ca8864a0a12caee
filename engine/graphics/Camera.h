#pragma once
// A perspective view of the scene. The camera looks along its object's +z with +y up; the
// picture fills the screen (Screen::Width x Screen::Height pixels, origin bottom-left).
//
// Per-layer cull distances: an object on layer L is drawn only while its nearest point is
// within layerCullDistances[L] of the camera (0 means the far plane), measured along the
// view direction, or as a straight-line distance with sphericalLayerCulling. The current
// quality level's draw distance scales the far plane and every cull distance.
#include <array>

#include "engine/base/Component.h"
#include "engine/base/EnabledList.h"
#include "engine/base/Math.h"
#include "engine/graphics/Geometry.h"

namespace hb {

class Camera final : public Component {
public:
    static constexpr int k_LayerCount = 32;

    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.3f;  // metres
    float farPlane = 1000;   // metres
    Color backgroundColor{0.53f, 0.71f, 0.86f, 1};
    std::array<float, k_LayerCount> layerCullDistances{};
    bool sphericalLayerCulling = false;
    int cullingMask = -1;  // one bit per layer drawn
    float depth = 0;       // cameras draw in rising order of depth

    // The camera the game looks through: the first enabled camera on an object tagged
    // "MainCamera"; without such a tag, the enabled camera of lowest depth. nullptr if none.
    [[nodiscard]] static Camera* Main();

    [[nodiscard]] int PixelWidth() const noexcept;
    [[nodiscard]] int PixelHeight() const noexcept;
    [[nodiscard]] float Aspect() const noexcept;

    // World to the camera's own axes, flipped to the usual clip-space convention (looking
    // down -z), ready for a projection matrix.
    [[nodiscard]] Matrix4 ViewMatrix() const;
    [[nodiscard]] Matrix4 ProjectionMatrix() const;
    [[nodiscard]] Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // Screen pixels (x, y) and the distance in front of the camera (z, negative behind it).
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the near plane through the screen point.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;
    [[nodiscard]] Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2{screen.x, screen.y}); }

    // The far plane after the quality level's draw distance.
    [[nodiscard]] float EffectiveFarPlane() const;
    // How far objects on `layer` are drawn, after the quality level's draw distance.
    [[nodiscard]] float EffectiveCullDistance(int layer) const;
    // Whether a box on `layer` is drawn: layer in the mask, inside the view and within the
    // layer's cull distance.
    [[nodiscard]] bool Sees(const Bounds& bounds, int layer) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ListPlace<Camera> m_Listed;
};

}  // namespace hb
