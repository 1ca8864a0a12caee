/*
 * Tests what a camera sees and how it maps between world and screen. Visibility combines the view
 * direction, the far plane, per-layer cull distances scaled by the quality level, and the culling
 * mask. Other tests cover the choice of the main camera, the bounds of a renderer, and which
 * cameras of a drawing order remain visible. The fixture's one camera starts with an untouched
 * transform, and tests change its public fields directly.
 */
#include <gtest/gtest.h>

#include "engine/base/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/display/Screen.h"
#include "tests/support/EngineFixture.h"

namespace hb {
namespace {

class CameraTest : public test::EngineFixture {
protected:
    CameraTest() : camera(Create("Camera").AddComponent<Camera>()) {}
    // A unit box straight ahead of the camera (which sits at the origin looking along +z).
    static Bounds BoxAhead(float distance) { return Bounds({0, 0, distance}, {1, 1, 1}); }
    Camera& camera;
};

TEST_F(CameraTest, LooksAlongItsOwnForwardAxis) {
    EXPECT_TRUE(camera.Sees(BoxAhead(10), 0));
    EXPECT_FALSE(camera.Sees(BoxAhead(-10), 0));
    // Half a turn about the vertical axis makes the box at z = -10 the one ahead.
    camera.GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(camera.Sees(BoxAhead(-10), 0));
}

TEST_F(CameraTest, LayerCullDistancesLimitEachLayer) {
    camera.farPlane = 100;
    camera.layerCullDistances[5] = 20;
    struct Case {
        int layer;
        float distance;
        bool seen;
    };
    // Layer 5 stops at its own 20, so 15 is seen and 30 is not. Layer 0 has no distance set and
    // falls back to the far plane at 100: 30 is seen, 120 is not.
    for (Case c : {Case{5, 15, true}, Case{5, 30, false}, Case{0, 30, true}, Case{0, 120, false}}) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " at " << c.distance);
        EXPECT_EQ(camera.Sees(BoxAhead(c.distance), c.layer), c.seen);
    }
}

TEST_F(CameraTest, SphericalCullingMeasuresStraightLineDistance) {
    camera.layerCullDistances[3] = 20;
    // Far to the side but only slightly ahead: close along the view, far in a straight line.
    Bounds aside({14, 0, 15}, {0.2f, 0.2f, 0.2f});
    // The depth along the view is 15, under the limit of 20.
    EXPECT_TRUE(camera.Sees(aside, 3));
    camera.sphericalLayerCulling = true;
    // The straight line is the root of 14² + 15², about 20.5. Even the box's nearest corner, about
    // 20.4 away, lies past 20.
    EXPECT_FALSE(camera.Sees(aside, 3));
}

TEST_F(CameraTest, QualityDrawDistanceScalesCullDistances) {
    camera.layerCullDistances[5] = 20;
    QualitySettings::SetLevel(0);
    float scale = QualitySettings::Levels()[0].drawDistance;
    EXPECT_FLOAT_EQ(camera.EffectiveCullDistance(5), 20 * scale);
    // A layer without its own distance uses the far plane, and the quality scale applies to that
    // as well.
    EXPECT_FLOAT_EQ(camera.EffectiveCullDistance(0), camera.farPlane * scale);
    // The box reaches half a unit towards the camera, so its near face is still 1.5 past the
    // scaled limit.
    EXPECT_FALSE(camera.Sees(BoxAhead(20 * scale + 2), 5));
}

TEST_F(CameraTest, CullingMaskLeavesOutLayers) {
    // One bit per layer: clearing bit 7 hides layer 7 and leaves its neighbour 6 visible.
    camera.cullingMask = ~(1 << 7);
    EXPECT_FALSE(camera.Sees(BoxAhead(10), 7));
    EXPECT_TRUE(camera.Sees(BoxAhead(10), 6));
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    camera.GetTransform().SetPosition({2, 5, -3});
    camera.GetTransform().SetEulerAngles({30, 20, 0});
    Vector3 world{4, 1, 9};
    Vector3 screen = camera.WorldToScreenPoint(world);
    // The z of a screen point is its depth from the camera, without which the way back would be
    // ambiguous.
    Vector3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);

    Ray ray = camera.ScreenPointToRay(Vector2{screen.x, screen.y});
    Vector3 toWorld = math::Normalized(world - ray.origin);
    // The dot product of two unit vectors is 1 when they point the same way, so the ray passes
    // through the original point.
    EXPECT_NEAR(glm::dot(toWorld, ray.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenCentreIsStraightAheadAndOriginIsBottomLeft) {
    Vector3 centre = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, Screen::Width() / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, Screen::Height() / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    Vector3 upRight = camera.WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, centre.x);
    EXPECT_GT(upRight.y, centre.y);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOne) {
    auto& other = Create("Other").AddComponent<Camera>();
    other.depth = -1;
    EXPECT_EQ(Camera::Main(), &other) << "untagged: lowest depth";
    camera.Owner().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    // The tag remains on the disabled camera, but only enabled cameras are considered.
    EXPECT_EQ(Camera::Main(), &other);
}

TEST_F(CameraTest, RendererBoundsFollowTheTransform) {
    auto& object = Create("Box");
    object.GetTransform().SetPosition({0, 0, 50});
    object.GetTransform().SetLocalScale({2, 4, 2});
    auto& renderer = object.AddComponent<MeshRenderer>();
    Bounds bounds = renderer.WorldBounds();
    EXPECT_NEAR(bounds.center.z, 50, 1e-4f);
    // The unscaled height of 1 times the y scale of 4.
    EXPECT_NEAR(bounds.Size().y, 4, 1e-4f);
}

// A camera with a sky paints the whole window; the cameras drawn before it never show.
TEST_F(CameraTest, OnlyTheCamerasFromTheLastOneWithASkyShow) {
    Camera& second = Create("Second").AddComponent<Camera>();
    Camera& third = Create("Third").AddComponent<Camera>();
    const std::vector<Camera*> order{&camera, &second, &third};
    const Color plain{0, 0, 0, 0}, sky{0.8f, 0.9f, 1, 1};
    struct Case {
        Color first, second, third;
        size_t shown;
    };
    // With no sky, drawing shows from index 0. With skies at 0 and 2 the answer is 2, since the
    // last one covers what came before.
    for (const Case& c : {Case{plain, plain, plain, 0}, Case{sky, plain, plain, 0}, Case{plain, sky, plain, 1},
                          Case{sky, plain, sky, 2}}) {
        camera.fogColor = c.first;
        second.fogColor = c.second;
        third.fogColor = c.third;
        SCOPED_TRACE(testing::Message() << "expected from " << c.shown);
        EXPECT_EQ(FirstShownCamera(order), c.shown);
    }
    // An empty list also gives 0, which is then not a valid index.
    EXPECT_EQ(FirstShownCamera({}), 0u);
}

}  // namespace
}  // namespace hb
