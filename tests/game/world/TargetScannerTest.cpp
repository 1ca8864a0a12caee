/*
 * Runs the target scanner inside a small physics world. Each table case places a detector at the
 * origin, a player and perhaps a wall, steps one frame, then compares whether the scan returned
 * anything with the expected answer. A separate test keeps one scanner through a sequence instead:
 * no player, a player in view, the same player respawning, and that player back again.
 */
#include "game/world/TargetScanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/game/world/WorldFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

constexpr int k_WallLayer = 8;

struct SightCase {
    const char* name;
    Vector3 player;
    // Takes the base fixture because the derived one is declared later; the table's lambdas cast
    // down to reach Wall.
    std::function<void(WorldFixture&)> scenery;  // may be empty
    bool useHeightDifference;
    bool seen;
    friend std::ostream& operator<<(std::ostream& out, const SightCase& c) { return out << c.name; }
};

// The using declaration makes the protected Wall public, since the table's lambdas are not members
// and could not call it otherwise.
class TargetScannerTest : public WorldFixture, public ::testing::WithParamInterface<SightCase> {
public:
    using WorldFixture::Wall;
};

// Measures the angle from +z towards +x on the ground plane: Off(120, 5) is about (4.33, 0, -2.5),
// and -120 mirrors x.
Vector3 Off(float degrees, float distance) {
    return Vector3{std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))} * distance;
}

// The detector stands at the origin facing +z with its eye 1 metre up.
TEST_P(TargetScannerTest, Sees) {
    const SightCase& c = GetParam();
    SceneObject& detector = Create("Wolf");
    Player(c.player);
    if (c.scenery) c.scenery(*this);
    Step();
    TargetScanner scanner;
    scanner.heightOffset = 1;
    scanner.viewBlockerLayerMask = LayerBit(k_WallLayer);
    EXPECT_EQ(scanner.Detect(detector.GetTransform(), c.useHeightDifference) != nullptr, c.seen);
}

// Radius, angle and height range are left at the scanner's defaults, so these cases pin them: seen
// at 134 degrees but not at 136 puts the half-angle between the two. The low wall tops out at 0.8,
// below the eye at 1.
INSTANTIATE_TEST_SUITE_P(
    Table, TargetScannerTest,
    ::testing::Values(
        SightCase{"StraightAhead", {0, 0, 5}, {}, true, true},
        SightCase{"HundredTwentyDegreesOffIsInsideTheWideCone", Off(120, 5), {}, true, true},
        SightCase{"HundredTwentyDegreesOffTheOtherWay", Off(-120, 5), {}, true, true},
        SightCase{"StraightBehindIsNot", {0, 0, -5}, {}, true, false},
        SightCase{"JustInsideTheCone", Off(134, 5), {}, true, true},
        SightCase{"JustOutsideTheCone", Off(136, 5), {}, true, false},
        SightCase{"BeyondTheRadius", {0, 0, 10.5f}, {}, true, false},
        SightCase{"HighAboveIsOutOfHeightRange", {0, 3, 5}, {}, true, false},
        SightCase{"HighAboveWithoutTheHeightTest", {0, 3, 5}, {}, false, true},
        SightCase{"AWallBetweenBlocks",
                  {0, 0, 5},
                  [](WorldFixture& w) { static_cast<TargetScannerTest&>(w).Wall("Wall", {0, 2, 2.5f}, {4, 4, 0.2f}, k_WallLayer); },
                  true, false},
        SightCase{"AWallAtTheFeetDoesNot",
                  {0, 0, 5},
                  [](WorldFixture& w) { static_cast<TargetScannerTest&>(w).Wall("Low", {0, 0.4f, 2.5f}, {4, 0.8f, 0.2f}, k_WallLayer); },
                  true, true},
        SightCase{"AWallOnAnotherLayerDoesNot",
                  {0, 0, 5},
                  [](WorldFixture& w) { static_cast<TargetScannerTest&>(w).Wall("Glass", {0, 2, 2.5f}, {4, 4, 0.2f}, 0); },
                  true, true}),
    CaseName());

class TargetScannerStateTest : public WorldFixture {};

TEST_F(TargetScannerStateTest, NobodyToSeeWithoutAPlayerOrWhileItRespawns) {
    SceneObject& detector = Create("Wolf");
    TargetScanner scanner;
    EXPECT_EQ(scanner.Detect(detector.GetTransform()), nullptr);
    PlayerCharacter& player = Player({0, 0, 3});
    Step();
    EXPECT_EQ(scanner.Detect(detector.GetTransform()), &player);
    player.Respawn();
    // No frame runs after Respawn, so the scanner has to ignore the player at once.
    EXPECT_EQ(scanner.Detect(detector.GetTransform()), nullptr);
    // 110 frames of 0.02 seconds make 2.2 seconds, which leaves ten frames to spare.
    Step(110);  // the respawn delay is 2 seconds
    EXPECT_FALSE(player.IsRespawning());
    EXPECT_EQ(scanner.Detect(detector.GetTransform()), &player);
}

}  // namespace
}  // namespace hb::test
