/*
 * Drives a CameraRig directly, without input, to check its zoom limits, spring-back, zoom ratio
 * and pan bounds. MakeRig builds a camera and a steeper view for the nearest zoom; a test may then
 * change the map, and it runs one frame before calling the rig. The expected numbers rest on the
 * rig's default limits of 15 and 40. The pan bounds depend on both the map and the zoom, so the
 * later tests check the look point after changes to either.
 */
#include "game/battle/input/CameraRig.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Transform.h"
#include "engine/graphics/Camera.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class CameraRigTest : public EngineFixture {
protected:
    // Places the camera 20 up and 20 back, looking down at 45 degrees from 28.28 away, which lies
    // between the zoom limits. The returned reference belongs to the scene object, not to the
    // caller.
    CameraRig& MakeRig(bool springy) {
        SceneObject& zoomed = Create("Zoomed");
        // About 79 degrees below the horizon, clearly steeper than the camera's own 45, so the two
        // ends of the zoom range have different views.
        zoomed.GetTransform().SetForward(math::Normalized(Vector3{0, -1, 0.2f}));
        SceneObject& cam = Create("Camera");
        cam.GetTransform().SetPosition({0, 20, -20});
        cam.GetTransform().LookAt({0, 0, 0});
        cam.AddComponent<Camera>();
        // Fields are read before creation in content; set them the same way here.
        auto& rig = cam.AddComponent<CameraRig>();
        rig.springyZoom = springy;
        rig.zoomedCamAngle = &zoomed.GetTransform();
        // Reaches from -100 to 100 on both axes, wide enough to leave the zoom tests room around
        // the origin.
        rig.mapSize = Rect{-100, -100, 200, 200};
        return rig;
    }
};

// A request to SetZoom and its two results: zoomDist is the distance in use, rawZoomDist the
// undamped one that the spring works from.
struct ZoomCase {
    const char* name;
    bool springy;
    float request;
    float zoomDist;
    float rawZoomDist;
};
std::ostream& operator<<(std::ostream& out, const ZoomCase& c) { return out << c.name; }

class ZoomTableTest : public CameraRigTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTableTest, ZoomIsClampedOrDampedBeyondItsLimits) {
    const ZoomCase& c = GetParam();
    CameraRig& rig = MakeRig(c.springy);
    Step();
    rig.SetZoom(c.request);
    EXPECT_NEAR(rig.zoomDist, c.zoomDist, 1e-3f);
    EXPECT_NEAR(rig.rawZoomDist, c.rawZoomDist, 1e-3f);
    // A logarithm of a negative excess would give NaN and spread into the camera position.
    EXPECT_FALSE(std::isnan(rig.cameraPosition.x));
}

// A stiff rig clamps both values. A springy one keeps the request as raw and adds log10(1 +
// excess) to the limit: 49 is 9 past 40, so 40 + log10(10) = 41, and 6 is 9 short of 15, so 14.
// For 80 the excess counted stops at 20, giving 40 + log10(21), about 41.32, while raw stays 80.
INSTANTIATE_TEST_SUITE_P(Table, ZoomTableTest,
                         ::testing::Values(ZoomCase{"StiffFarIsClamped", false, 100, 40, 40},
                                           ZoomCase{"StiffNearIsClamped", false, 5, 15, 15},
                                           ZoomCase{"SpringyFarOvershootsByALog", true, 49, 41, 49},
                                           ZoomCase{"SpringyOvershootIsCappedAtMaxZoom", true, 80,
                                                    40 + static_cast<float>(std::log10(21.0)), 80},
                                           ZoomCase{"SpringyNearOvershootsByALog", true, 6, 14, 6},
                                           ZoomCase{"InsideIsAsAsked", true, 27.5f, 27.5f, 27.5f}),
                         CaseName());

TEST_F(CameraRigTest, ZoomDecaySpringsBackWithoutPassingTheLimit) {
    CameraRig& rig = MakeRig(true);
    Step();
    rig.SetZoom(50);
    Step(1, 0.01f);  // sets the frame time the decay reads
    // Asked again so that the decay starts from exactly 50, whatever the frame in between did to
    // the zoom.
    rig.SetZoom(50);
    rig.ZoomDecay();
    // One decay over a 0.01 s frame takes 2 off the excess of 10.
    EXPECT_NEAR(rig.rawZoomDist, 48, 1e-4f);
    // Many more decays must close in on 40 without stepping past it to the inside.
    for (int i = 0; i < 200; ++i) rig.ZoomDecay();
    EXPECT_GE(rig.rawZoomDist, 40);
}

TEST_F(CameraRigTest, ZoomRatioRunsFromNearestToFurthest) {
    CameraRig& rig = MakeRig(false);
    Step();
    // The ratio is (zoom - nearest) / (furthest - nearest): for 27.5 that is 12.5 / 25 = 0.5.
    const std::pair<float, float> cases[] = {{15, 0}, {27.5f, 0.5f}, {40, 1}};
    for (auto [zoom, ratio] : cases) {
        rig.SetZoom(zoom);
        EXPECT_FLOAT_EQ(rig.CalculateZoomRatio(), ratio) << zoom;
    }
    // With equal limits the formula would be 0 / 0. The rig must answer 0, as the ratio also feeds
    // the vector to the camera.
    rig.furthestZoom = rig.nearestZoom;
    EXPECT_FLOAT_EQ(rig.CalculateZoomRatio(), 0);
    EXPECT_FALSE(std::isnan(rig.GetToCamVector().y)) << "equal limits never make the camera NaN";
}

TEST_F(CameraRigTest, PanningStaysInsideTheLookBounds) {
    CameraRig& rig = MakeRig(false);
    rig.mapSize = Rect{-30, -30, 60, 60};
    Step();
    // A pan far larger than the map, so the result shows the limit and not the distance asked for.
    rig.PanCamera({1000, 0, 1000});
    EXPECT_LE(rig.lookPosition.x, rig.lookBounds.x + rig.lookBounds.width);
    EXPECT_LE(rig.lookPosition.z, rig.lookBounds.y + rig.lookBounds.height);
    // The look point stops short of the map's edge at 30, because the floor seen around it must
    // fit in the map as well.
    EXPECT_LT(rig.lookPosition.x, 30) << "the visible floor stays inside the map";
    rig.PanCamera({-1000, 0, -1000});
    EXPECT_GE(rig.lookPosition.x, rig.lookBounds.x);
    EXPECT_GT(rig.lookPosition.x, -30);
    // Panning sets the target cameraPosition at once; the transform follows over the next frames.
    Step(60);
    EXPECT_NEAR(math::Distance(rig.Owner().GetTransform().Position(), rig.cameraPosition), 0, 0.5f)
        << "the camera eases to its target";
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

// True when the look point lies within the bounds, give or take 0.001. Callers that have just
// changed the zoom see the bounds of that new zoom.
bool Inside(const CameraRig& rig) {
    const Rect& b = rig.lookBounds;
    constexpr float slack = 1e-3f;
    return rig.lookPosition.x >= b.x - slack && rig.lookPosition.x <= b.x + b.width + slack &&
           rig.lookPosition.z >= b.y - slack && rig.lookPosition.z <= b.y + b.height + slack;
}

// A map off to one side and smaller than the view: there is no room to pan, and the look
// point is held where the view is centred on the map from the first frame and at every zoom.
TEST_F(CameraRigTest, ARigOpeningOutsideItsBoundsStartsInsideAndStaysInsideAtEveryZoom) {
    CameraRig& rig = MakeRig(false);
    // The map covers 10 to 18 on each axis, so its middle is 14, while the camera starts out
    // looking at the origin.
    rig.mapSize = Rect{10, 10, 8, 8};
    Step();
    EXPECT_TRUE(Inside(rig)) << "first frame";
    EXPECT_NEAR(rig.lookPosition.x, 14, 1e-3f) << "x held at the middle of the map";
    // Each zoom shows a different stretch of floor, yet with no room to pan the x value must stay
    // at 14.
    for (float zoom : {15.0f, 27.5f, 40.0f}) {
        SCOPED_TRACE(zoom);
        rig.SetZoom(zoom);
        EXPECT_TRUE(Inside(rig));
        EXPECT_NEAR(rig.lookPosition.x, 14, 1e-3f);
        const Vector3 look = rig.lookPosition;
        // A look point left outside its bounds would snap back on this tiny pan and move much
        // further than 0.02.
        rig.PanCamera({0.01f, 0, 0});
        EXPECT_LT(math::Distance(rig.lookPosition, look), 0.02f) << "a small pan moves the view a little";
    }
}

}  // namespace
}  // namespace hb::test
