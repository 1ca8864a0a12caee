/*
 * Turns pan, zoom and tracking requests into a target look point and camera position, then eases
 * the scene camera towards both each frame. Requests change only the targets; OnFrame moves the
 * transform. The camera target is the look point plus a direction chosen by the zoom, times
 * zoomDist, so it must be recomputed whenever either changes. OnFrame does not call ZoomDecay, so
 * the spring back needs its own call every frame.
 */
#include "game/battle/input/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/display/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Time.h"
#include "game/battle/hud/PointerInfo.h"

namespace hb {

// Only the settings are registered; the look point, camera position, bounds and zoom distances are
// worked out at run time.
HB_REGISTER(CameraRig) {
    type.Base<Component>();
    type.Field("lookDampFactor", &CameraRig::lookDampFactor);
    type.Field("movementDampFactor", &CameraRig::movementDampFactor);
    type.Field("nearestZoom", &CameraRig::nearestZoom);
    type.Field("furthestZoom", &CameraRig::furthestZoom);
    type.Field("maxZoom", &CameraRig::maxZoom);
    type.Field("zoomLogFactor", &CameraRig::zoomLogFactor);
    type.Field("zoomRecoverSpeed", &CameraRig::zoomRecoverSpeed);
    type.Field("floorY", &CameraRig::floorY);
    type.Field("zoomedCamAngle", &CameraRig::zoomedCamAngle);
    type.Field("mapSize", &CameraRig::mapSize);
    type.Field("springyZoom", &CameraRig::springyZoom);
}

namespace {

// Where `ray` meets the horizontal plane at `y` in front of its origin.
bool HitFloor(const Ray& ray, float y, Vector3& hit) {
    // With a direction of length 1, t is the distance along the ray. A nearly level ray is refused
    // before the division, and a negative t means the plane lies behind the origin; in both cases
    // hit is left untouched.
    const Vector3 dir = math::Normalized(ray.direction);
    if (std::fabs(dir.y) < 1e-6f) return false;
    const float t = (y - ray.origin.y) / dir.y;
    if (t < 0) return false;
    hit = ray.origin + dir * t;
    return true;
}

}  // namespace

void CameraRig::OnCreate() {
    m_Camera = Owner().GetComponent<Camera>();
    Transform& self = Owner().GetTransform();
    Vector3 hit{0};
    // Both look points start at the same place, so the view does not glide when the battle opens.
    if (HitFloor(Ray{self.Position(), self.Forward()}, floorY, hit)) lookPosition = currentLookPosition = hit;
    cameraPosition = self.Position();
    // Each rotation turns straight up into the direction from the floor back to the camera. This
    // one, from the placed camera, is the view at the furthest zoom despite its name;
    // m_MaxZoomRotation is the view at the nearest.
    m_MinZoomRotation = math::FromToRotation(math::kUp, -self.Forward());
    // Without a zoomed angle both ends are the same, and the view keeps its tilt at every zoom.
    const Vector3 zoomed = zoomedCamAngle ? zoomedCamAngle->Forward() : self.Forward();
    m_MaxZoomRotation = math::FromToRotation(math::kUp, -zoomed);
    zoomDist = rawZoomDist = math::Distance(currentLookPosition, cameraPosition);
}

Vector3 CameraRig::FloorHit(Vector2 screenPoint) const {
    Vector3 hit{0};
    if (m_Camera && HitFloor(m_Camera->ScreenPointToRay(screenPoint), floorY, hit)) return hit;
    return Vector3{0};
}

void CameraRig::PanTo(Vector3 position) {
    // lookBounds lies on the floor, so its y and height stand for world z.
    lookPosition = {std::clamp(position.x, lookBounds.x, lookBounds.x + lookBounds.width), floorY,
                    std::clamp(position.z, lookBounds.y, lookBounds.y + lookBounds.height)};
    cameraPosition = lookPosition + GetToCamVector() * zoomDist;
}

void CameraRig::PanCamera(Vector3 panDelta) {
    // A zero delta is useful too: it clamps the look point to the present bounds and recomputes
    // the camera position for the present zoomDist. SetZoom and KeepLookInBounds rely on that.
    Vector3 p = lookPosition + panDelta;
    p.x = std::clamp(p.x, lookBounds.x, lookBounds.x + lookBounds.width);
    p.z = std::clamp(p.z, lookBounds.y, lookBounds.y + lookBounds.height);
    lookPosition = p;
    cameraPosition = p + GetToCamVector() * zoomDist;
}

void CameraRig::SetZoom(float newZoom) {
    if (!springyZoom) {
        zoomDist = rawZoomDist = std::clamp(newZoom, nearestZoom, furthestZoom);
    } else {
        // The raw value stays undamped, so relative zooms and ZoomDecay work from what was asked
        // for, not from what is shown.
        rawZoomDist = newZoom;
        const double base = std::log(static_cast<double>(zoomLogFactor));
        if (newZoom > furthestZoom) {
            // Adding 1 makes the logarithm 0 at the limit, so the zoom does not jump there. With
            // limits 40 and 60 and base 10, a request of 49 gives log(10) = 1 and a distance of
            // 41; requests past 60 count as 60.
            const double over = std::min(newZoom, maxZoom) - furthestZoom + 1.0;
            zoomDist = static_cast<float>(furthestZoom + std::log(over) / base);
        } else if (newZoom < nearestZoom) {
            zoomDist = static_cast<float>(nearestZoom - std::log(nearestZoom - newZoom + 1.0) / base);
        } else {
            zoomDist = newZoom;
        }
    }
    RecalculateBoundingRect();
    PanCamera(Vector3{0});
}

void CameraRig::ZoomDecay() {
    if (!springyZoom) return;
    const float dt = Time::DeltaTime();
    if (rawZoomDist > furthestZoom) {
        // The step shrinks with the remaining overshoot: at 50 with limit 40, speed 20 and a frame
        // of 0.016 s it is 3.2, giving 46.8. A long frame of 0.1 s would reach 30, so max stops it
        // at 40.
        SetZoom(std::max(rawZoomDist - (rawZoomDist - furthestZoom) * zoomRecoverSpeed * dt, furthestZoom));
    } else if (rawZoomDist < nearestZoom) {
        SetZoom(std::min(rawZoomDist + (nearestZoom - rawZoomDist) * zoomRecoverSpeed * dt, nearestZoom));
    }
}

void CameraRig::TrackObject(SceneObject* objectToTrack) {
    // Null ends the tracking and leaves the view where it is.
    trackingObject = objectToTrack;
    if (objectToTrack) PanTo(objectToTrack->GetTransform().Position());
}

float CameraRig::CalculateZoomRatio() const {
    if (nearestZoom == furthestZoom) return 0;
    // The result is 0 at the nearest zoom and 1 at the furthest; the clamp holds it there during
    // an overshoot.
    return std::clamp((zoomDist - nearestZoom) / (furthestZoom - nearestZoom), 0.0f, 1.0f);
}

Vector3 CameraRig::GetToCamVector() const {
    // Equal limits are refused by the content checks; a rig built by code gets the far view.
    const float r = nearestZoom == furthestZoom ? 1.0f : CalculateZoomRatio();
    // This eases out towards the far view: halfway through the range, r = 0.5 gives t = 0.75, so
    // most of the turning happens near the closest zoom.
    const float t = 1 - (1 - r) * (1 - r);
    return math::Slerp(m_MaxZoomRotation, m_MinZoomRotation, t) * math::kUp;
}

Ray CameraRig::GetRayForPointer(const PointerInfo& pointer) const {
    return m_Camera ? m_Camera->ScreenPointToRay(pointer.currentPosition) : Ray{};
}

Vector3 CameraRig::GetScreenPos(Vector3 worldPos) const {
    return m_Camera ? m_Camera->WorldToScreenPoint(worldPos) : Vector3{0};
}

void CameraRig::RecalculateBoundingRect() {
    if (!m_Camera) return;
    Transform& self = Owner().GetTransform();
    const Vector3 oldPosition = self.Position();
    // The camera is put briefly at its target pose, so the bounds fit the view it is heading for
    // and not the eased one. The position is restored below before anything else reads it.
    self.SetPosition(cameraPosition);
    self.LookAt(lookPosition);
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const Vector3 a = FloorHit({0, 0}), b = FloorHit({0, h}), c = FloorHit({w * 0.5f, h * 0.5f});
    // These are offsets from the view's centre to its left, bottom and top edges on the floor. For
    // a map from -10 to 10 and dx = -4, the look point may range from -6 to 6; with dx = -12 the
    // limits cross at 2 and -2, and it is held at 0.
    const float dx = a.x - c.x, dzBottom = a.z - c.z, dzTop = b.z - c.z;
    // A view wider (or deeper) than the map leaves no room to pan on that axis: the look
    // point is held where the view is centred on the map, not at one of its edges, so
    // zooming out past the map's size keeps the field in the middle of the screen.
    const auto span = [](float lo, float hi) {
        return hi >= lo ? std::pair{lo, hi} : std::pair{(lo + hi) / 2, (lo + hi) / 2};
    };
    const auto [xMin, xMax] = span(mapSize.x - dx, mapSize.x + mapSize.width + dx);
    const auto [zMin, zMax] = span(mapSize.y - dzBottom, mapSize.y + mapSize.height - dzTop);
    lookBounds = Rect{xMin, zMin, xMax - xMin, zMax - zMin};
    self.SetPosition(oldPosition);
    self.LookAt(currentLookPosition);
    KeepLookInBounds();
}

// The bounds follow the zoom (and the screen's shape); a look point they leave outside is
// brought back at once, so no later pan, key or zoom starts with a jump to the edge.
void CameraRig::KeepLookInBounds() {
    const bool inside = lookPosition.x >= lookBounds.x && lookPosition.x <= lookBounds.x + lookBounds.width &&
                        lookPosition.z >= lookBounds.y && lookPosition.z <= lookBounds.y + lookBounds.height;
    // PanCamera does not recompute the bounds, so this cannot loop back into
    // RecalculateBoundingRect.
    if (!inside) PanCamera(Vector3{0});
}

void CameraRig::OnFrame() {
    RecalculateBoundingRect();
    if (SceneObject* tracked = trackingObject.Get()) {
        PanTo(tracked->GetTransform().Position());
        // An object that has gone inactive is followed one last time and then dropped, leaving the
        // view at its final position.
        if (!tracked->ActiveInHierarchy()) trackingObject = nullptr;
    }
    const float dt = Time::DeltaTime();
    currentLookPosition = math::SmoothTowards(currentLookPosition, lookPosition, m_CurrentLookVelocity, lookDampFactor, dt);
    Transform& self = Owner().GetTransform();
    self.SetPosition(math::SmoothTowards(self.Position(), cameraPosition, m_CurrentCamVelocity, movementDampFactor, dt));
    // Aiming comes last because it depends on both the eased position and the eased look point.
    self.LookAt(currentLookPosition);
}

}  // namespace hb
