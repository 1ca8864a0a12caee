/*
 * Turns a scene object's position and rotation into view and projection matrices, converts points
 * between world and screen, and decides which bounds are worth drawing. Enabling joins the current
 * graphics lists, which is where Main looks for candidates. Picture size is read from Screen on
 * demand, so a resize needs no call here. QualitySettings scales the distances used for culling.
 */
#include "engine/graphics/Camera.h"

#include <cmath>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/display/Screen.h"
#include "engine/graphics/GraphicsLists.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/scene/Engine.h"

namespace hb {

HB_REGISTER(Camera) {
    type.Base<Component>();
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearPlane", &Camera::nearPlane);
    type.Field("farPlane", &Camera::farPlane);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("layerCullDistances", &Camera::layerCullDistances);
    type.Field("sphericalLayerCulling", &Camera::sphericalLayerCulling);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("depth", &Camera::depth);
    type.Field("fogColor", &Camera::fogColor);
    type.Field("fogStart", &Camera::fogStart);
    type.Field("groundColor", &Camera::groundColor);
    type.Field("shadowCascades", &Camera::shadowCascades);
}

void Camera::OnEnable() { m_Listed.Join(CurrentGraphicsLists().cameras, *this); }
void Camera::OnDisable() { m_Listed.Leave(); }

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    Camera* tagged = nullptr;
    Camera* lowest = nullptr;
    GraphicsListsOf(*engine).cameras.ForEach([&](Camera& camera) {
        // The first tagged camera visited wins; on equal depth the strict comparison keeps the
        // earlier one.
        if (!tagged && camera.Owner().tag == "MainCamera") tagged = &camera;
        if (!lowest || camera.depth < lowest->depth) lowest = &camera;
    });
    return tagged ? tagged : lowest;
}

int Camera::PixelWidth() const noexcept { return Screen::Width(); }
int Camera::PixelHeight() const noexcept { return Screen::Height(); }
// Cast before dividing, since 1280 / 720 in integers would give 1. Relies on a height of at least
// 1.
float Camera::Aspect() const noexcept { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The camera's +z is forward; clip space expects the view to look down -z.
    Matrix4 flip = glm::scale(Matrix4(1.0f), Vector3{1, 1, -1});
    // Only position and rotation enter the inverse, so the object's scale cannot distort the view.
    // A point 5 metres ahead has z 5 after the inverse and -5 after the flip.
    return flip * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(fieldOfView * math::kDeg2Rad, Aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector4 clip = ViewProjectionMatrix() * Vector4(world, 1.0f);
    const Transform& t = GetTransform();
    float ahead = glm::dot(world - t.Position(), t.Forward());
    // A point level with the camera has w near 0 and no screen position, so the divide is skipped.
    // Behind the camera w is negative and x and y come out mirrored: check z before using them.
    if (std::abs(clip.w) < 1e-12f) return {0, 0, ahead};
    float ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
    return {(ndcX + 1) * 0.5f * static_cast<float>(PixelWidth()), (ndcY + 1) * 0.5f * static_cast<float>(PixelHeight()),
            ahead};
}

namespace {
// The camera-space direction through a screen point, scaled so that its z is 1.
Vector3 LocalDirection(const Camera& camera, Vector2 screen) {
    // Undoes the mapping in WorldToScreenPoint: at 1280 pixels wide, x = 960 gives 0.5.
    float ndcX = screen.x / static_cast<float>(camera.PixelWidth()) * 2 - 1;
    float ndcY = screen.y / static_cast<float>(camera.PixelHeight()) * 2 - 1;
    float tanHalf = std::tan(camera.fieldOfView * math::kDeg2Rad * 0.5f);
    return {ndcX * tanHalf * camera.Aspect(), ndcY * tanHalf, 1};
}
}  // namespace

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform& t = GetTransform();
    // Because the direction's z is 1, screen.z counts as depth along the view, not as
    // straight-line distance.
    return t.Position() + t.Rotation() * (LocalDirection(*this, {screen.x, screen.y}) * screen.z);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Transform& t = GetTransform();
    Vector3 direction = t.Rotation() * LocalDirection(*this, screen);
    // The origin needs the unnormalised direction: scaled by nearPlane it ends exactly on the near
    // plane, even off centre.
    return Ray{t.Position() + direction * nearPlane, math::Normalized(direction)};
}

float Camera::EffectiveFarPlane() const { return farPlane * QualitySettings::DrawDistance(); }

float Camera::EffectiveCullDistance(int layer) const {
    if (layer < 0 || layer >= k_LayerCount) return 0;
    float distance = layerCullDistances[static_cast<size_t>(layer)];
    // With a draw distance of 0.5, an authored 200 becomes 100, and 0 becomes half of farPlane.
    return (distance > 0 ? distance : farPlane) * QualitySettings::DrawDistance();
}

bool Camera::Sees(const Bounds& bounds, int layer) const {
    // Must come before the mask test, as shifting by a negative count or by 32 is undefined.
    if (layer < 0 || layer >= k_LayerCount) return false;
    if ((static_cast<uint32_t>(cullingMask) & (1u << layer)) == 0) return false;
    const Transform& t = GetTransform();
    Vector3 offset = bounds.center - t.Position();
    Vector3 local = glm::inverse(t.Rotation()) * offset;
    float radius = bounds.Radius();

    // Inside the view: a bounding sphere against the near, far and four side planes.
    if (local.z + radius < nearPlane || local.z - radius > EffectiveFarPlane()) return false;
    float halfY = fieldOfView * math::kDeg2Rad * 0.5f;
    // Aspect scales the tangent, not the angle, hence the trip through tan and atan.
    float halfX = std::atan(std::tan(halfY) * Aspect());
    // The left side is the centre's distance outside the nearer side plane; abs folds the two
    // planes into one test. With a 60 degree view, y = 8 and z = 10 give about 1.9, so radius 1 is
    // rejected and radius 2 kept.
    if (std::abs(local.y) * std::cos(halfY) - local.z * std::sin(halfY) > radius) return false;
    if (std::abs(local.x) * std::cos(halfX) - local.z * std::sin(halfX) > radius) return false;

    // Measured to the sphere's nearest point; negative when the camera is inside it, which passes
    // any cull distance of 0 or more.
    float distance = sphericalLayerCulling ? math::Magnitude(offset) - radius : local.z - radius;
    return distance <= EffectiveCullDistance(layer);
}

// Later covering cameras overwrite earlier ones, so if indices 1 and 3 of five cover, the answer
// is 3. An empty list also gives 0, so check for that before indexing.
size_t FirstShownCamera(const std::vector<Camera*>& inDrawingOrder) {
    size_t first = 0;
    for (size_t i = 0; i < inDrawingOrder.size(); ++i)
        if (inDrawingOrder[i]->CoversWindow()) first = i;
    return first;
}

}  // namespace hb
