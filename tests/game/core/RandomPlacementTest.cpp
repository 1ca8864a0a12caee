/*
 * Places an object by a seeded random draw and checks that it stays within the allowed offsets
 * around its authored pose. PlaceOnce builds a whole new engine per call, so two calls share
 * nothing but the seed they are given.
 */
#include "engine/base/Transform.h"
#include "game/core/RandomPlacement.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace hb::test {
namespace {

struct Placement {
    Vector3 position;
    float yaw;
    bool operator==(const Placement&) const = default;
};

Placement PlaceOnce(uint32_t seed) {
    Engine engine(EngineOptions{.seed = seed});
    engine.Scenes().RegisterScene("Yard", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Yard");
    SceneObject& post = engine.CreateObject("Post");
    post.GetTransform().SetLocalPosition({1, 2, 3});
    post.GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto& placement = post.AddComponent<RandomPlacement>();
    placement.extents = {2, 0, 1};
    placement.maxYaw = 30;
    engine.Step(0.02f);
    return {post.GetTransform().LocalPosition(), post.GetTransform().LocalEulerAngles().y};
}

TEST(RandomPlacement, StaysInsideItsBoxAndTurnAndRepeatsWithTheSeed) {
    const Placement placed = PlaceOnce(21);
    // Each range is the authored value plus or minus its limit: x 1 ± 2 gives -1 to 3, z 3 ± 1
    // gives 2 to 4, yaw 90 ± 30 gives 60 to 120.
    EXPECT_GE(placed.position.x, -1.0f);
    EXPECT_LE(placed.position.x, 3.0f);
    EXPECT_FLOAT_EQ(placed.position.y, 2.0f);
    EXPECT_GE(placed.position.z, 2.0f);
    EXPECT_LE(placed.position.z, 4.0f);
    EXPECT_GE(placed.yaw, 60.0f);
    EXPECT_LE(placed.yaw, 120.0f);
    EXPECT_EQ(PlaceOnce(21), placed);
    EXPECT_NE(PlaceOnce(22), placed);
}

}  // namespace
}  // namespace hb::test
