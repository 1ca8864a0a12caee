// The sun's shadow cascades fitted to a camera: every slice of the view lies inside its
// map, shadows do not crawl while the camera moves, and casters up-sun of the view reach in.
#include "engine/graphics/ShadowCascades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QualitySettings.h"
#include "tests/support/EngineFixture.h"

namespace hb {
namespace {

constexpr int k_Resolution = 1024;

class ShadowCascadesTest : public test::EngineFixture {
protected:
    ShadowCascadesTest() : camera(Create("Camera").AddComponent<Camera>()) {
        camera.farPlane = 600;
        // A rider's view: behind and above the horse, looking down a little.
        camera.GetTransform().SetPosition({0, 4, -8});
        camera.GetTransform().SetEulerAngles({12, 0, 0});
    }
    static Vector3 Sun() { return math::Normalized(Vector3{0.4f, -0.75f, 0.5f}); }
    // Where a world point falls on a cascade's map, in texels.
    static Vector2 Texel(const ShadowCascade& cascade, Vector3 world) {
        const Vector4 clip = cascade.lightViewProjection * Vector4(world, 1.0f);
        return Vector2{clip.x + 1, clip.y + 1} * (0.5f * k_Resolution);
    }
    // A point of the view `depth` metres ahead, at (sx, sy) of the screen's half-size.
    Vector3 ViewPoint(float depth, float sx, float sy) const {
        const Transform& t = camera.GetTransform();
        const float tanY = std::tan(camera.fieldOfView * math::kDeg2Rad * 0.5f);
        return t.Position() + t.Forward() * depth + t.Right() * (sx * tanY * camera.Aspect() * depth) +
               t.Up() * (sy * tanY * depth);
    }
    Camera& camera;
};

TEST_F(ShadowCascadesTest, SlicesRunFromTheNearPlaneToTheShadowDistanceThinnestFirst) {
    for (int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        const auto cascades = FitShadowCascades(camera, Sun(), count, 150, k_Resolution);
        ASSERT_EQ(static_cast<int>(cascades.size()), count);
        EXPECT_FLOAT_EQ(cascades.front().nearDepth, camera.nearPlane);
        EXPECT_FLOAT_EQ(cascades.back().farDepth, 150);
        for (size_t i = 1; i < cascades.size(); ++i) {
            EXPECT_FLOAT_EQ(cascades[i].nearDepth, cascades[i - 1].farDepth);
            EXPECT_GT(cascades[i].farDepth - cascades[i].nearDepth, cascades[i - 1].farDepth - cascades[i - 1].nearDepth);
            EXPECT_GT(cascades[i].texelMetres, cascades[i - 1].texelMetres) << "near slices get the finer texels";
        }
    }
}

TEST_F(ShadowCascadesTest, EveryPointOfASliceLiesInsideItsMap) {
    struct Case {
        const char* view;
        Vector3 position, angles;
    };
    for (Case c : {Case{"rider", {0, 4, -8}, {12, 0, 0}}, Case{"battle from above", {0, 40, -50}, {45, 0, 0}},
                   Case{"turned", {30, 3, 12}, {5, 140, 0}}}) {
        SCOPED_TRACE(c.view);
        camera.GetTransform().SetPosition(c.position);
        camera.GetTransform().SetEulerAngles(c.angles);
        for (const ShadowCascade& cascade : FitShadowCascades(camera, Sun(), 3, 150, k_Resolution)) {
            for (float depth : {cascade.nearDepth, cascade.farDepth})
                for (float sx : {-1.0f, 0.0f, 1.0f})
                    for (float sy : {-1.0f, 0.0f, 1.0f}) {
                        const Vector4 clip = cascade.lightViewProjection * Vector4(ViewPoint(depth, sx, sy), 1.0f);
                        EXPECT_LE(std::abs(clip.x), 1.0f);
                        EXPECT_LE(std::abs(clip.y), 1.0f);
                        EXPECT_LE(std::abs(clip.z), 1.0f);
                    }
        }
    }
}

TEST_F(ShadowCascadesTest, AShadowEdgeKeepsItsPlaceWithinATexelWhileTheCameraRidesAndTurns) {
    const Vector3 post{3, 0, 20};  // a point on the ground the shadows fall on
    const ShadowCascade before = FitShadowCascades(camera, Sun(), 3, 150, k_Resolution)[1];
    const Vector2 start = Texel(before, post);
    for (Vector3 step : {Vector3{0.013f, 0, 0.37f}, Vector3{0.9f, 0.02f, 2.3f}, Vector3{-0.31f, 0, 5.1f}}) {
        SCOPED_TRACE(testing::Message() << step.x << ", " << step.z);
        camera.GetTransform().SetPosition(camera.GetTransform().Position() + step);
        camera.GetTransform().SetEulerAngles({12, step.z * 3, 0});
        const Vector2 now = Texel(FitShadowCascades(camera, Sun(), 3, 150, k_Resolution)[1], post);
        // The map moves by whole texels only: the point's place within its texel stays.
        EXPECT_NEAR(now.x - std::round(now.x - start.x), start.x, 0.02f);
        EXPECT_NEAR(now.y - std::round(now.y - start.y), start.y, 0.02f);
    }
}

TEST_F(ShadowCascadesTest, ACasterUpSunOfTheViewReachesInAndOneBesideItDoesNot) {
    const ShadowCascade cascade = FitShadowCascades(camera, Sun(), 1, 40, k_Resolution)[0];
    const Vector3 ground = ViewPoint(20, 0, -0.5f);
    // A tall tower whose shadow falls on the view from behind the camera, towards the sun.
    EXPECT_TRUE(cascade.Reaches(Bounds(ground - Sun() * 60.0f, Vector3{2, 12, 2})));
    EXPECT_FALSE(cascade.Reaches(Bounds(ground + Vector3{-Sun().z, 0, Sun().x} * 200.0f, Vector3{2, 12, 2})));
}

// A far map is kept a frame while the camera rides and turns: with the margin for the
// slice's step it still covers the moved slice, without one it does not.
TEST_F(ShadowCascadesTest, AMapWithTheMarginOfTheSlicesStepStillHoldsTheSliceAFrameLater) {
    struct Case {
        const char* ride;
        Vector3 step, turn;  // a frame's movement and change of heading, degrees
    };
    for (Case c : {Case{"gallop", {0.1f, 0, 0.4f}, {0, 0, 0}}, Case{"turning", {0.05f, 0, 0.2f}, {0, 2.5f, 0}},
                   Case{"looking up", {0, 0.1f, 0}, {-1.5f, 0, 0}}}) {
        SCOPED_TRACE(c.ride);
        camera.GetTransform().SetPosition({0, 4, -8});
        camera.GetTransform().SetEulerAngles({12, 0, 0});
        const auto move = [&] {
            camera.GetTransform().SetPosition(camera.GetTransform().Position() + c.step);
            camera.GetTransform().SetEulerAngles(camera.GetTransform().EulerAngles() + c.turn);
        };
        const auto before = FitShadowCascades(camera, Sun(), 3, 150, k_Resolution);
        move();
        const auto now = FitShadowCascades(camera, Sun(), 3, 150, k_Resolution);
        std::vector<float> margins(3, 0.0f);
        for (size_t i = 1; i < 3; ++i) margins[i] = ShadowMarginFor(math::Magnitude(now[i].sliceCentre - before[i].sliceCentre));
        const auto drawn = FitShadowCascades(camera, Sun(), 3, 150, k_Resolution, margins);
        move();
        const auto later = FitShadowCascades(camera, Sun(), 3, 150, k_Resolution);
        for (size_t i = 1; i < 3; ++i) {
            EXPECT_GT(margins[i], 0.0f);
            EXPECT_TRUE(drawn[i].Holds(later[i])) << "cascade " << i;
            EXPECT_FALSE(now[i].Holds(later[i])) << "cascade " << i << " without a margin";
        }
    }
}

TEST_F(ShadowCascadesTest, TheMarginIsTwiceTheStepInPowersOfTwoMetres) {
    for (auto [step, margin] : {std::pair{0.0f, 0.0f}, {0.1f, 0.5f}, {0.3f, 1.0f}, {1.5f, 4.0f}}) {
        EXPECT_FLOAT_EQ(ShadowMarginFor(step), margin) << step;
    }
}

TEST_F(ShadowCascadesTest, TheMapsEndWhereTheDrawingEnds) {
    camera.farPlane = 80;
    QualitySettings::SetLevel(0);  // half the draw distance: 40 m
    const auto cascades = FitShadowCascades(camera, Sun(), 2, 150, k_Resolution);
    ASSERT_EQ(cascades.size(), 2u);
    EXPECT_FLOAT_EQ(cascades.back().farDepth, 40);
    EXPECT_TRUE(FitShadowCascades(camera, Sun(), 0, 150, k_Resolution).empty());
    EXPECT_TRUE(FitShadowCascades(camera, Vector3{0}, 2, 150, k_Resolution).empty()) << "no sun direction";
}

}  // namespace
}  // namespace hb
