/*
 * Checks the direction and order of rotations, the limits of smoothing, rounding and float text,
 * seeded random draws, and references to destroyed objects. Random draws come from static state,
 * so the repeat check seeds it before each run of draws. Each test builds its own values and needs
 * no engine.
 */
#include "engine/base/Math.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"

namespace hb::test {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Math, TurnsFollowTheAxisConventions) {
    ExpectNear(math::Euler(0, 90, 0) * math::kForward, math::kRight);  // +y: +z towards +x
    ExpectNear(math::Euler(90, 0, 0) * math::kUp, math::kForward);     // +x: +y towards +z
    ExpectNear(math::Euler(0, 0, 90) * math::kRight, math::kUp);       // +z: +x towards +y
    // z first, then x, then y.
    Quaternion q = math::Euler(30, 40, 50);
    Quaternion manual = math::AngleAxis(40, math::kUp) * math::AngleAxis(30, math::kRight) * math::AngleAxis(50, math::kForward);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, manual)), 1.0f, 1e-6f);
    ExpectNear(math::ToEuler(q), {30, 40, 50});
}

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
    Vector3 dir = math::Normalized(Vector3{1, 1, 0});
    Quaternion q = math::LookRotation(dir, math::kUp);
    ExpectNear(q * math::kForward, dir);
    EXPECT_GT((q * math::kUp).y, 0.0f);
}

TEST(Math, SmoothTowardsConvergesWithoutOvershootAndHonoursTheSpeedLimit) {
    // The same v goes into every call; 200 steps of 0.02 cover 4 seconds against a smoothing time
    // of 0.3.
    float v = 0, x = 0;
    float prev = 0;
    for (int i = 0; i < 200; ++i) {
        x = math::SmoothTowards(x, 10.0f, v, 0.3f, 0.02f);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, prev);
        prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    float limited = 0, lv = 0;
    limited = math::SmoothTowards(limited, 100.0f, lv, 0.1f, 0.02f, 5.0f);
    // At speed 5 a step of 0.02 may cover 0.1 at most, plus slack for rounding.
    EXPECT_LE(limited, 5.0f * 0.02f + 1e-4f);
    Vector3 vel{0};
    // A long step lands close to the target and never beyond it.
    Vector3 p = math::SmoothTowards(Vector3{0}, Vector3{0, 0, 4}, vel, 0.2f, 10.0f);
    EXPECT_NEAR(p.z, 4.0f, 0.01f);
    EXPECT_LE(p.z, 4.0f);
}

TEST(Math, RoundingAndFloatText) {
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
    EXPECT_EQ(math::RoundToInt(-0.5f), 0);
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatFloat(1.0f), "1");
}

TEST(Random, SeededDrawsRepeatAndRespectBounds) {
    Random::InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 3));
    Random::InitState(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        int n = Random::Range(-2, 2);
        // Whole-number ranges leave out the upper bound; float ranges may return it.
        EXPECT_TRUE(n >= -2 && n < 2);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    // An empty range gives back its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

struct Thing : Object {
    using Object::Object;
};

TEST(Ref, ReadsEmptyOnceTheTargetIsGone) {
    // Declared outside the block so that it outlives its target.
    Ref<Thing> ref;
    {
        Thing t("t");
        ref = &t;
        EXPECT_EQ(ref.Get(), &t);
    }
    EXPECT_FALSE(ref);
    Thing other("other");  // may reuse the slot, never the generation
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace hb::test
