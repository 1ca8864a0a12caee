#pragma once
// The battle's overhead camera: a look point on a flat floor and a camera position, both
// eased towards every frame. Zoom is the camera's distance from the look point; the view
// steepens from the scene's own angle at the furthest zoom to `zoomedCamAngle`'s at the
// nearest. Beyond either limit the zoom overshoots, damped logarithmically, and springs
// back (ZoomDecay). The look point stays where the visible floor remains inside `mapSize`,
// from the first frame on and whenever a zoom or the screen changes those limits.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ray.h"
#include "engine/base/Ref.h"

namespace hb {

class Camera;
class SceneObject;
class Transform;
struct PointerInfo;

class CameraRig : public Component {
public:
    float lookDampFactor = 0.1f;
    float movementDampFactor = 0.1f;
    float nearestZoom = 15;
    float furthestZoom = 40;
    float maxZoom = 60;
    float zoomLogFactor = 10;
    float zoomRecoverSpeed = 20;
    float floorY = 0;
    Ref<Transform> zoomedCamAngle;
    Rect mapSize{-10, -10, 20, 20};
    bool springyZoom = true;

    Vector3 lookPosition{0};
    Vector3 currentLookPosition{0};
    Vector3 cameraPosition{0};
    Rect lookBounds;
    float zoomDist = 0;
    float rawZoomDist = 0;
    Ref<SceneObject> trackingObject;

    [[nodiscard]] Camera* cachedCamera() const noexcept { return m_Camera.Get(); }
    // The floor under a screen point, or zero where the ray misses the floor.
    [[nodiscard]] Vector3 FloorHit(Vector2 screenPoint) const;

    void PanTo(Vector3 position);
    void PanCamera(Vector3 panDelta);
    void SetZoom(float newZoom);
    void ZoomCameraRelative(float zoomDelta) { SetZoom(rawZoomDist + zoomDelta); }
    void ZoomDecay();
    void TrackObject(SceneObject* objectToTrack);
    void StopTracking() { trackingObject = nullptr; }
    [[nodiscard]] float CalculateZoomRatio() const;
    [[nodiscard]] Vector3 GetToCamVector() const;
    [[nodiscard]] Ray GetRayForPointer(const PointerInfo& pointer) const;
    [[nodiscard]] Vector3 GetScreenPos(Vector3 worldPos) const;
    void RecalculateBoundingRect();

protected:
    void OnCreate() override;
    void OnStart() override { RecalculateBoundingRect(); }
    void OnFrame() override;

private:
    void KeepLookInBounds();

    Ref<Camera> m_Camera;
    Vector3 m_CurrentLookVelocity{0};
    Vector3 m_CurrentCamVelocity{0};
    Quaternion m_MinZoomRotation{1, 0, 0, 0};
    Quaternion m_MaxZoomRotation{1, 0, 0, 0};
};

}  // namespace hb
