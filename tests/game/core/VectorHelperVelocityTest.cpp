/*
 * Checks that the average velocity is the sum over the bodies divided by the length of the whole
 * list, so entries that are null or have no body pull the result towards zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "game/core/VectorHelper.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

class VectorHelperVelocityTest : public PhysicsFixture {};

TEST_F(VectorHelperVelocityTest, BodiesAddTheirVelocityAndEveryEntryCounts) {
    PhysicsBody& fast = Create("Fast").AddComponent<PhysicsBody>();
    // With gravity off, the step below adds no downward speed and y stays 0.
    fast.useGravity = false;
    fast.SetVelocity({3, 0, 0});
    PhysicsBody& slow = Create("Slow").AddComponent<PhysicsBody>();
    slow.useGravity = false;
    slow.SetVelocity({0, 0, 3});
    Transform& bodiless = Create("Still").GetTransform();
    Step();
    // Two bodies, one entry without a body, one absent entry: divided by four.
    const std::vector<Transform*> entries{&fast.GetTransform(), &bodiless, nullptr, &slow.GetTransform()};
    // The x sum is 3 + 0 + 0 + 0, and 3 / 4 is 0.75; z works out the same way from the slow body.
    const Vector3 average = VectorHelper::FindAverageVelocity(entries);
    EXPECT_NEAR(average.x, 0.75f, 1e-5f);
    EXPECT_NEAR(average.y, 0.0f, 1e-5f);
    EXPECT_NEAR(average.z, 0.75f, 1e-5f);
}

TEST_F(VectorHelperVelocityTest, AnEmptyListGivesNotANumber) {
    // There is no special case for an empty list: all three axes come back as NaN, so a caller
    // must test for emptiness itself.
    const Vector3 average = VectorHelper::FindAverageVelocity(std::vector<Transform*>{});
    EXPECT_TRUE(std::isnan(average.x) && std::isnan(average.y) && std::isnan(average.z));
}

}  // namespace
}  // namespace hb::test
