#pragma once
// A perspective view of the scene. The camera looks along its object's +z with +y up; the
// picture fills the screen (Screen::Width x Screen::Height pixels, origin bottom-left).
//
// Per-layer cull distances: an object on layer L is drawn only while its nearest point is
// within layerCullDistances[L] of the camera (0 means the far plane), measured along the
// view direction, or as a straight-line distance with sphericalLayerCulling. The current
// quality level's draw distance scales the far plane and every cull distance.
//
// Fog and sky: with a fogColor of alpha above 0 the background is a sky that runs from
// fogColor at the horizon up to backgroundColor overhead, with the sun's disc in it, and
// everything fades into fogColor from fogStart (a share of the far plane) to the far plane
// itself, where the drawing ends. Both move with the draw distance, so nothing is cut off
// unfogged at any quality level. Alpha 0 keeps a plain backgroundColor without fog (UI
// stages, the benchmark's field).
#include <array>
#include <cstddef>
#include <vector>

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
    Color fogColor{0, 0, 0, 0};
    float fogStart = 0.35f;  // share of the far plane where the fog begins
    // The land past the scene's own ground: below the horizon the sky is painted as a flat
    // plain of this colour at height 0, lit by the sun and fading into the fog, so the
    // ground never ends against the sky. Alpha 0: the horizon's colour instead.
    Color groundColor{0, 0, 0, 0};
    // The most shadow cascades this view uses: a deep view (a rider's) takes what the
    // quality level gives, a shallow one (a battle seen from above) is best served by one.
    int shadowCascades = 3;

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
    [[nodiscard]] bool HasFog() const noexcept { return fogColor.a > 0; }
    // Whether the picture leaves nothing of what was drawn before it: its sky paints every
    // pixel its scene does not (and every camera fills the window).
    [[nodiscard]] bool CoversWindow() const noexcept { return HasFog(); }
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

// Of cameras in drawing order, the index of the first whose picture shows: the last one
// that covers the window (0 when none does).
[[nodiscard]] size_t FirstShownCamera(const std::vector<Camera*>& inDrawingOrder);

}  // namespace hb
