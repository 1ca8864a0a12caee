// The aiming functions against worked cases: straight shots, both arcs, targets out of
// reach, straight above and below, leads with few iterations and the flight-time roots.
#include "game/battle/projectiles/Ballistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace hb::test {
namespace {

using namespace Ballistics;
// Two tables pair each aiming case with an expected scalar or vector, and one loop per table
// computes and compares them. A last test checks the repeated linear lead against the condition it
// should settle on instead of a fixed number. Gravity is passed as a positive magnitude, launch
// angles are in degrees, and positive y is up.
constexpr float g = 9.81f;
const Vector3 k_Origin{0};

struct ScalarCase {
    std::string name;
    // Wrapping each call in a function lets aiming functions with different parameters share one
    // table, and delays the call until the loop has set the case's trace.
    std::function<float()> compute;
    float expected;  // NaN: expect NaN
    float tolerance = 1e-3f;
};

// There is no NaN branch for vectors: a shot without a solution is expected as the zero vector,
// where the angle function gives NaN.
struct VectorCase {
    std::string name;
    std::function<Vector3()> compute;
    Vector3 expected;
    float tolerance = 1e-3f;
};

TEST(BallisticsTest, ScalarCases) {
    // For a level target sin(2a) = g * d / v^2. At 5 units and speed 10 that is 0.4905, so 2a is
    // 29.4 or 150.6 degrees and the arcs are 14.7 and 75.3. At 50 units it is 4.905, above 1, so
    // no angle exists; the farthest level reach is 100 / 9.81, about 10.19. The level shot at 45
    // degrees is back at height 0 after 2 * 7.071 / 9.81 = 1.4416 s. The downhill one falls 5
    // units in sqrt(10 / g), about 1.01 s.
    const std::vector<ScalarCase> cases = {
        {"linear flight time 10 units at 5", [] { return CalculateLinearFlightTime(k_Origin, {10, 0, 0}, 5, 0); }, 2},
        {"linear flight time with acceleration",
         [] { return CalculateLinearFlightTime(k_Origin, {10, 0, 0}, 0, 5); }, 2},  // 10 = 5 t^2 / 2
        {"low arc 5 units at 10",
         [] { return CalculateBallisticFireAngle(k_Origin, {5, 0, 0}, 10, BallisticArcHeight::UseLow, g); }, 14.7f, 0.05f},
        {"high arc 5 units at 10",
         [] { return CalculateBallisticFireAngle(k_Origin, {5, 0, 0}, 10, BallisticArcHeight::UseHigh, g); }, 75.3f, 0.05f},
        {"prefer low takes the low arc",
         [] { return CalculateBallisticFireAngle(k_Origin, {5, 0, 0}, 10, BallisticArcHeight::PreferLow, g); }, 14.7f, 0.05f},
        {"prefer high takes the high arc",
         [] { return CalculateBallisticFireAngle(k_Origin, {5, 0, 0}, 10, BallisticArcHeight::PreferHigh, g); }, 75.3f, 0.05f},
        {"out of reach has no angle",
         [] { return CalculateBallisticFireAngle(k_Origin, {50, 0, 0}, 10, BallisticArcHeight::PreferLow, g); }, NAN},
        {"straight above, use high", [] { return CalculateBallisticFireAngle(k_Origin, {0, 5, 0}, 10, BallisticArcHeight::UseHigh, g); }, 90},
        {"straight above, use low", [] { return CalculateBallisticFireAngle(k_Origin, {0, 5, 0}, 10, BallisticArcHeight::UseLow, g); }, 90},
        {"straight below, use low", [] { return CalculateBallisticFireAngle(k_Origin, {0, -5, 0}, 10, BallisticArcHeight::UseLow, g); }, -90},
        {"straight below, use high", [] { return CalculateBallisticFireAngle(k_Origin, {0, -5, 0}, 10, BallisticArcHeight::UseHigh, g); }, 90},
        {"straight below, prefer low", [] { return CalculateBallisticFireAngle(k_Origin, {0, -5, 0}, 10, BallisticArcHeight::PreferLow, g); }, -90},
        {"level shot at 45 degrees rejects t1 = 0",
         [] { return CalculateBallisticFlightTime(k_Origin, {10, 0, 0}, 10, 45, g); }, 1.4416f, 1e-3f},
        {"flight time of the low arc",
         [] {
             // The angle from one function feeds the other, so the two must agree: the horizontal
             // speed is 10 * cos(14.69 degrees) = 9.67, and 5 / 9.67 is about 0.517 s.
             const float angle = CalculateBallisticFireAngle(k_Origin, {5, 0, 0}, 10, BallisticArcHeight::UseLow, g);
             return CalculateBallisticFlightTime(k_Origin, {5, 0, 0}, 10, angle, g);
         },
         5 / (10 * std::cos(14.6877f * 0.01745329f)), 2e-3f},
        {"downhill shot takes the root that lands at the target",
         [] { return CalculateBallisticFlightTime({0, 5, 0}, {10, 0, 0}, 10, 0, g); }, std::sqrt(10 / g), 1e-3f},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float got = c.compute();
        // NaN is unequal to everything, itself included, so a NaN expectation needs its own check;
        // EXPECT_NEAR would fail even on the right result.
        if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(got)) << got;
        else EXPECT_NEAR(got, c.expected, c.tolerance);
    }
}

TEST(BallisticsTest, VectorCases) {
    // For the linear lead, the first flight takes 10 / 5 = 2 s, which moves the estimate to z = 2.
    // The second covers sqrt(104) units and gives z = 2.0396. With speed 5 and acceleration -5 the
    // shot stops after 25 / 10 = 2.5 units, short of 10, so the target is returned unled. At 45
    // degrees a range of 10 needs v = sqrt(10 * g), split equally between up and forward. A 10
    // degree line climbs only 1.76 units over 10, so a target 20 up cannot be hit.
    const std::vector<VectorCase> cases = {
        {"linear fire vector", [] { return CalculateLinearFireVector(k_Origin, {10, 0, 0}, 5); }, {5, 0, 0}},
        {"linear fire vector with no speed uses 0.001",
         [] { return CalculateLinearFireVector(k_Origin, {10, 0, 0}, 0); }, {0.001f, 0, 0}, 1e-6f},
        {"linear lead of precision 2",
         [] { return CalculateLinearLeadingTargetPoint(k_Origin, {10, 0, 0}, {0, 0, 1}, 5, 0, 2); },
         {10, 0, 2 * std::sqrt(104.0f) / 10}, 1e-4f},
        {"linear lead of precision 1 iterates once",
         [] { return CalculateLinearLeadingTargetPoint(k_Origin, {10, 0, 0}, {0, 0, 1}, 5, 0, 1); }, {10, 0, 2}},
        {"linear lead of precision 0 is the target",
         [] { return CalculateLinearLeadingTargetPoint(k_Origin, {10, 0, 0}, {0, 0, 1}, 5, 0, 0); }, {10, 0, 0}},
        {"a projectile that stops short does not lead",
         [] { return CalculateLinearLeadingTargetPoint(k_Origin, {10, 0, 0}, {0, 0, 1}, 5, -5, 2); }, {10, 0, 0}},
        {"ballistic lead of precision 1 is the target",
         [] {
             // The ballistic leads count precision differently from the linear one: 1 still
             // returns the target itself, where the linear lead has already taken one step.
             return CalculateBallisticLeadingTargetPointWithSpeed(k_Origin, {5, 0, 0}, {0, 0, 1}, 10,
                                                                  BallisticArcHeight::UseLow, g, 1);
         },
         {5, 0, 0}},
        {"ballistic angle lead of precision 1 is the target",
         [] {
             // The 45 here is a launch angle, in the position where the case above passes a speed.
             return CalculateBallisticLeadingTargetPointWithAngle(k_Origin, {5, 0, 0}, {0, 0, 1}, 45,
                                                                  BallisticArcHeight::UseLow, g, 1);
         },
         {5, 0, 0}},
        {"out-of-reach fire vector is zero",
         [] { return CalculateBallisticFireVectorFromVelocity(k_Origin, {50, 0, 0}, 10, BallisticArcHeight::PreferLow, g); },
         {0, 0, 0}},
        {"out-of-reach lead is zero",
         [] {
             // Zero stands for "no solution" here, not for a point to aim at. A caller has to
             // check for it, since it is also a valid position, in this case the shooter's own.
             return CalculateBallisticLeadingTargetPointWithSpeed(k_Origin, {50, 0, 0}, {0, 0, 1}, 10,
                                                                  BallisticArcHeight::PreferLow, g, 4);
         },
         {0, 0, 0}},
        {"fire vector from speed keeps the speed and the low angle",
         [] { return CalculateBallisticFireVectorFromVelocity(k_Origin, {5, 0, 0}, 10, BallisticArcHeight::UseLow, g); },
         {10 * std::cos(14.6877f * 0.01745329f), 10 * std::sin(14.6877f * 0.01745329f), 0}, 2e-3f},
        {"fire vector from 45 degrees lands 10 units away",
         [] { return CalculateBallisticFireVectorFromAngle(k_Origin, {0, 0, 10}, 45, g); },
         {0, std::sqrt(10 * g) * 0.70710678f, std::sqrt(10 * g) * 0.70710678f}, 1e-3f},
        {"fire vector from an angle too flat for the climb is zero",
         [] { return CalculateBallisticFireVectorFromAngle(k_Origin, {10, 20, 0}, 10, g); }, {0, 0, 0}},
        {"straight up at speed 10",
         [] { return CalculateBallisticFireVectorFromVelocity(k_Origin, {0, 3, 0}, 10, BallisticArcHeight::UseHigh, g); },
         {0, 10, 0}, 1e-3f},
    };
    for (const VectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 got = c.compute();
        // Each axis is checked alone with the same tolerance. A NaN component fails too, because
        // no comparison with it holds.
        EXPECT_NEAR(got.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(got.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(got.z, c.expected.z, c.tolerance);
    }
}

TEST(BallisticsTest, TheLinearLeadConvergesOnTheMeetingPoint) {
    // A target crossing at 1 unit/s, a shot at 5 units/s: after many steps the shot's
    // flight time to the estimate equals the target's travel to it.
    const Vector3 target{10, 0, 0};
    // The meeting point satisfies 25 z^2 = 100 + z^2, so z = sqrt(100 / 24), about 2.0412. The
    // steps 2, 2.0396 and so on close in on it quickly. As the target moves at 1 unit/s, lead.z is
    // also its travel time in seconds.
    const Vector3 lead = CalculateLinearLeadingTargetPoint(k_Origin, target, {0, 0, 1}, 5, 0, 30);
    EXPECT_NEAR(CalculateLinearFlightTime(k_Origin, lead, 5, 0), lead.z, 1e-4f);
}

}  // namespace
}  // namespace hb::test
