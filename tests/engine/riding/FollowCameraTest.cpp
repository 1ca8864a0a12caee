// The follow camera: behind and above the horse, easing after it, and never inside a wall.
#include <gtest/gtest.h>

#include "engine/riding/FollowCamera.h"
#include "tests/engine/riding/RidingFixture.h"

namespace hb::test {
namespace {

class FollowCameraTest : public RidingFixture {
protected:
    FollowCamera& MakeCamera() {
        SceneObject& o = Create("Camera");
        return o.AddComponent<FollowCamera>();
    }
};

TEST_F(FollowCameraTest, SitsBehindAndAboveTheHorseLookingAtIt) {
    HorseRider& horse = MakeHorse();
    FollowCamera& camera = MakeCamera();
    // The horse stands at the origin facing along positive z, so behind it is negative z. The
    // camera has to be in place after two steps, without a long ease from where it was created.
    Step(2);
    const Vector3 at = camera.GetTransform().Position();
    EXPECT_NEAR(at.z, -camera.distance, 0.05f);
    EXPECT_NEAR(at.y, camera.height, 0.05f);
    EXPECT_NEAR(at.x, 0, 0.05f);
    EXPECT_GT(glm::dot(camera.GetTransform().Forward(), horse.GetTransform().Position() - at), 0);
}

TEST_F(FollowCameraTest, FollowsTheHorseRoundATurnWithALag) {
    HorseRider& horse = MakeHorse();
    FollowCamera& camera = MakeCamera();
    Step(2);
    Hold("W");
    Hold("D");
    // Just 0.3 seconds of turning keeps the camera in the middle of its easing; a longer wait
    // would let it catch up and hide the lag.
    Seconds(0.3f);
    // The horse has turned further than the camera has swung round.
    const Vector3 behind = horse.GetTransform().Position() - horse.GetTransform().Forward() * camera.distance;
    // Multiplying by (1, 0, 1) drops the height, so the camera's rise above the horse does not
    // count as lag.
    EXPECT_GT(math::Distance(camera.GetTransform().Position() * Vector3(1, 0, 1), behind * Vector3(1, 0, 1)), 0.3f);
    Release("D");
    Seconds(3);
    // The horse is still moving forward, so its place is read anew, and the wide limit of 2.5
    // leaves room for the camera trailing behind.
    const Vector3 settled = horse.GetTransform().Position() - horse.GetTransform().Forward() * camera.distance;
    EXPECT_LT(math::Distance(camera.GetTransform().Position() * Vector3(1, 0, 1), settled * Vector3(1, 0, 1)), 2.5f);
}

TEST_F(FollowCameraTest, AWallBehindTheHorseKeepsTheCameraOnTheHorsesSide) {
    HorseRider& horse = MakeHorse();
    SceneObject& wall = Create("Wall");
    wall.GetTransform().SetPosition({0, 2, -3});
    wall.AddComponent<BoxShape>().size = {20, 6, 0.4f};
    FollowCamera& camera = MakeCamera();
    Step(3);
    const float z = camera.GetTransform().Position().z;
    // The wall is 0.4 thick and centred at z -3, so its near face is at -2.8. The camera must stay
    // in front of that face by more than half its collision radius.
    EXPECT_GT(z, -3 + 0.2f + camera.collisionRadius * 0.5f);
    EXPECT_LT(z, horse.GetTransform().Position().z);
}

}  // namespace
}  // namespace hb::test
