/*
 * Checks two components that arrange level pieces. The first stands its children in a ring of
 * radius 10 and, when they have boxes, fits them to the ground below; Ring() builds such a ring,
 * and a Step or a direct call to PlaceChildren() places it. The second finds its named parts among
 * its children, makes a "Generated" child and measures the bounds of its centre part. The expected
 * positions and angles are worked out by hand, so a change in how the ground is probed will show
 * up in them.
 */
#include "game/world/SmartObject.h"

#include <gtest/gtest.h>

#include "game/world/MegaSmartObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/game/world/WorldFixture.h"

namespace hb::test {
namespace {

class SmartObjectTest : public WorldFixture {
protected:
    // Placement waits for the next Step, so a test can still change the ring or the pieces after
    // this returns.
    SmartObject& Ring(int pieces, bool withBoxes) {
        SceneObject& ring = Create("Ring");
        auto& smart = ring.AddComponent<SmartObject>();
        for (int i = 0; i < pieces; ++i) {
            SceneObject& post = Create("Post" + std::to_string(i), &ring);
            if (withBoxes) post.AddComponent<BoxShape>().SetSize({2, 1, 2});  // half-extents 1 x 1
        }
        return smart;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
        EXPECT_LT(math::Magnitude(actual - expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
    }
};

TEST_F(SmartObjectTest, FourPiecesWithoutBoxesStandClockwiseFacingOutAndUpright) {
    SmartObject& ring = Ring(4, false);
    Step();
    // Seen from above, piece i stands at i times 90 degrees clockwise from +z: 0 is ahead, 1 on
    // the right, 2 behind and 3 on the left.
    const Vector3 expected[4] = {{0, 0, 10}, {10, 0, 0}, {0, 0, -10}, {-10, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Transform& t = ring.Owner().Child(i)->GetTransform();
        ExpectNear(t.Position(), expected[i]);
        ExpectNear(t.Forward(), math::Normalized(expected[i]));
        ExpectNear(t.Up(), math::kUp);
    }
}

TEST_F(SmartObjectTest, BoxedPiecesOnFlatGroundLandFiveSixteenthsRightAndNineSixteenthsAhead) {
    // The top of the ground is at -0.5 + 0.5 = 0, level with the ring, so the expected shift is
    // purely sideways and outwards.
    Wall("Ground", {0, -0.5f, 0}, {60, 1, 60});
    SmartObject& ring = Ring(4, true);
    Step();
    const Vector3 points[4] = {{0, 0, 10}, {10, 0, 0}, {0, 0, -10}, {-10, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Transform& t = ring.Owner().Child(i)->GetTransform();
        const Vector3 forward = math::Normalized(points[i]);
        // Up crossed with forward gives the piece's right: for forward (0, 0, 1) it is (1, 0, 0).
        // Piece 0 therefore lands at (0.3125, 0, 10.5625).
        const Vector3 right = glm::cross(math::kUp, forward);
        ExpectNear(t.Position(), points[i] + right * (5.0f / 16) + forward * (9.0f / 16));
        ExpectNear(t.Up(), math::kUp);
    }
}

TEST_F(SmartObjectTest, APieceFollowsTheSlopeUnderIt) {
    BoxShape& slope = Wall("Slope", {0, 0, 10}, {30, 1, 30});
    slope.GetTransform().SetEulerAngles({0, 0, 20});  // rises towards -x
    SmartObject& ring = Ring(1, true);
    Step();
    const Transform& post = ring.Owner().Child(0)->GetTransform();
    // Four hits leave 1/16 of world up in the normal: atan(15/16 sin 20 / (1/16 + 15/16 cos 20)).
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(post.Up(), math::kUp))), 18.77f, 0.05f);
    // The slope's centre is at ring height and its half thickness is 0.5, so the top face there is
    // at 0.5 / cos 20 = 0.53. The limit of 0.3 leaves room for the piece's shift along the slope.
    EXPECT_GT(post.Position().y, 0.3f);  // up on the slope's top face, not at the ring's height
}

TEST_F(SmartObjectTest, APieceOverAHoleKeepsItsRingPlaceUpright) {
    // The piece has a box, but there is no ground in this scene, so nothing below it is hit and
    // neither position nor tilt may change.
    SmartObject& ring = Ring(1, true);
    Step();
    const Transform& post = ring.Owner().Child(0)->GetTransform();
    ExpectNear(post.Position(), {0, 0, 10});
    ExpectNear(post.Up(), math::kUp);
}

TEST_F(SmartObjectTest, AShapeOffBeforePlacementIsOnAfterIt) {
    Wall("Ground", {0, -0.5f, 0}, {60, 1, 60});
    SmartObject& ring = Ring(2, true);
    auto* box = ring.Owner().Child(1)->GetComponent<BoxShape>();
    // Placement leaves the shapes enabled whatever state it found them in; it does not put the old
    // state back.
    box->SetEnabled(false);
    ring.PlaceChildren();
    EXPECT_TRUE(box->IsEnabled());
}

TEST_F(SmartObjectTest, RotationOffsetTurnsEveryPieceAboutUp) {
    SmartObject& ring = Ring(2, false);
    ring.rotationOffset = 90;
    Step();
    // The offset changes the facing alone: +z turned by 90 degrees becomes +x, while the piece
    // keeps its place on the ring.
    ExpectNear(ring.Owner().Child(0)->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(ring.Owner().Child(0)->GetTransform().Position(), {0, 0, 10});
}

class MegaSmartObjectTest : public WorldFixture {
protected:
    static void ExpectNearBounds(const Bounds& b, Vector3 center, Vector3 size) {
        EXPECT_LT(math::Magnitude(b.center - center), 1e-3f);
        EXPECT_LT(math::Magnitude(b.Size() - size), 1e-3f);
    }
};

TEST_F(MegaSmartObjectTest, FindsItsPartsMakesGeneratedAndMeasuresTheCentre) {
    SceneObject& paddock = Create("Paddock");
    // The component looks for its parts when it comes alive, so the paddock stays off until they
    // all exist.
    paddock.SetActive(false);
    for (const char* part : {"TL", "T", "TR", "L", "R", "BL", "B", "BR"}) Create(part, &paddock);
    SceneObject& center = Create("C", &paddock);
    center.GetTransform().SetLocalPosition({1, 0, 2});
    // Turned on purpose. Measured as it stands, the 4 x 2 tile would fill a box of about 4.24 x
    // 4.24, so the expected 4 x 2 shows that the turn is taken out first.
    center.GetTransform().SetLocalEulerAngles({0, 45, 0});
    SceneObject& tile = Create("Tile", &center);
    tile.GetTransform().SetLocalScale({4, 1, 2});
    tile.AddComponent<MeshRenderer>();
    auto& mega = paddock.AddComponent<MegaSmartObject>();
    paddock.SetActive(true);

    EXPECT_EQ(mega.parts.topLeft.Get(), &paddock.Find("TL")->GetTransform());
    EXPECT_EQ(mega.parts.bottomRight.Get(), &paddock.Find("BR")->GetTransform());
    ASSERT_EQ(mega.parts.alternateCenters.size(), 1u);
    EXPECT_EQ(mega.parts.alternateCenters[0].Get(), &center.GetTransform());
    ASSERT_TRUE(mega.generated);
    EXPECT_EQ(mega.generated->Owner().name, "Generated");
    EXPECT_EQ(mega.generated->Parent(), &paddock.GetTransform());
    // Measured unturned: 4 x 1 x 2 around the centre part, which stands at (1, 0, 2).
    ExpectNearBounds(mega.bounds, {1, 0, 2}, {4, 1, 2});
    ExpectNearBounds(mega.originBounds, {1, 0, 2}, {4, 1, 2});
    EXPECT_NEAR(center.GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);  // turned back

    // A second run has to reuse the "Generated" child that is already there instead of adding
    // another.
    mega.Reset();
    int generatedCount = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& child : paddock.Children()) generatedCount += child->name == "Generated";
    EXPECT_EQ(generatedCount, 1);
}

TEST_F(MegaSmartObjectTest, WithoutACentreItKeepsItsBoundsAndWarns) {
    SceneObject& paddock = Create("Paddock");
    auto& mega = paddock.AddComponent<MegaSmartObject>();
    // Values that no measurement would produce here, so it is plain that the bounds were left
    // alone.
    mega.bounds = Bounds({1, 2, 3}, {4, 4, 4});
    mega.Reset();
    EXPECT_EQ(mega.bounds.center, (Vector3{1, 2, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MegaSmartObject 'Paddock' has no centre part \"C\"; its bounds stay as they were"));
}

}  // namespace
}  // namespace hb::test
