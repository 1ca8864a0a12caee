/*
 * Checks how UI rectangles are worked out, first as bare arithmetic on a single UiRect or Canvas,
 * then through a fixture that builds a canvas with nested objects. In the fixture tests the screen
 * is twice the reference size, so expected screen numbers are double the canvas numbers, and Step
 * runs before rectangles are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // in a 200 x 100 parent at (10, 20)
};

TEST(UiRectTest, ComputesTheRectangleFromAnchorsPivotPositionAndSizeOffset) {
    const Rect parent{10, 20, 200, 100};
    // The anchors pick a span of the parent, the size offset is added to that span, and the pivot
    // is the point that gets placed. In the top-right case the anchor is (210, 120), so x = 210 -
    // 40 = 170 and y = 120 - 20 = 100.
    const RectCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {90, 60, 40, 20}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {40, 20}, {15, 26, 40, 20}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {170, 100, 40, 20}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {20, 25, 180, 90}},
        {"stretched width, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {10, 85, 200, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiRect r;
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeOffset = c.size;
        EXPECT_EQ(r.Compute(parent), c.expected);
    }
}

TEST(CanvasTest, ScalesTheReferenceResolutionToTheScreen) {
    Canvas c;
    c.referenceResolution = {1280, 720};
    EXPECT_FLOAT_EQ(c.ScaleFor({1280, 720}), 1.0f);
    EXPECT_FLOAT_EQ(c.ScaleFor({2560, 1440}), 2.0f);
    c.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(c.ScaleFor({640, 1440}), 0.5f);
    c.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(c.ScaleFor({640, 1440}), 2.0f);
    c.matchWidthOrHeight = 0.5f;
    // The two ratios are 2 and 0.5. Halfway between them on a logarithmic scale is 1, where a
    // plain average would give 1.25.
    EXPECT_FLOAT_EQ(c.ScaleFor({2560, 360}), 1.0f);  // twice as wide, half as high
}

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, ScreenRectanglesFollowTheCanvasScaleAndTheParentChain) {
    ui->SetScreenSize(2560, 1440);
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = Create("Panel", &canvas);
    UiRect& panelRect = Place(panel, {100, 50}, {400, 200});
    SceneObject& child = Create("Child", &panel);
    UiRect& childRect = child.AddComponent<UiRect>();
    childRect.anchorMin = {0, 0};
    childRect.anchorMax = {1, 1};
    childRect.sizeOffset = {-20, -20};
    Step();
    EXPECT_EQ(panelRect.CanvasRect(), (Rect{100, 50, 400, 200}));
    EXPECT_EQ(panelRect.ScreenRect(), (Rect{200, 100, 800, 400}));
    // In canvas units the child is the panel less 10 on each side, (110, 60, 380, 180), and the
    // scale of 2 doubles that.
    EXPECT_EQ(childRect.ScreenRect(), (Rect{220, 120, 760, 360}));
    EXPECT_FLOAT_EQ(childRect.CanvasScale(), 2.0f);
}

TEST_F(UiLayoutTest, MovingThePivotToAScreenPointShiftsTheAnchoredPosition) {
    ui->SetScreenSize(2560, 1440);
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = Create("Panel", &canvas);
    UiRect& r = Place(panel, {0, 0}, {100, 100});
    Step();
    // The point is given in screen pixels but stored in canvas units: 400 / 2 = 200 and 300 / 2 =
    // 150.
    r.MovePivotToScreenPoint({400, 300});
    EXPECT_EQ(r.anchoredPosition, (Vector2{200, 150}));
    Step();
    EXPECT_EQ(r.ScreenRect(), (Rect{400, 300, 200, 200}));
}

}  // namespace
}  // namespace hb::test
