/*
 * Checks where a horizontal layout group puts its children by comparing their screen rectangles
 * after layout. One test runs a table of settings, building a fresh canvas and row for each case;
 * the other checks which children count and how the row shrinks to fit them. Canvas units equal
 * screen units here, and y grows upwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

struct LayoutCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*configure)(HorizontalLayoutGroup&);
    std::vector<Rect> expected;  // screen rectangles of the three children
};

class HorizontalLayoutGroupTest : public UiFixture {};

// A 400 x 100 row at (100, 100) holding children of 50x40, 80x40 and 60x20.
TEST_F(HorizontalLayoutGroupTest, PlacesChildrenSideBySide) {
    const LayoutCase cases[] = {
        {"upper left with padding and spacing",
         [](HorizontalLayoutGroup& g) {
             // The first value insets the left edge and the third the top: x starts at 100 + 10 =
             // 110, and the first child's y is 200 - 5 - 40 = 155. With spacing 4 the second child
             // starts at 110 + 50 + 4 = 164.
             g.padding = {10, 0, 5, 0};
             g.spacing = 4;
         },
         {{110, 155, 50, 40}, {164, 155, 80, 40}, {248, 175, 60, 20}}},
        {"middle centre",
         [](HorizontalLayoutGroup& g) { g.childAlignment = UiAlignment::MiddleCenter; },
         {{205, 130, 50, 40}, {255, 130, 80, 40}, {335, 140, 60, 20}}},
        {"lower right",
         [](HorizontalLayoutGroup& g) { g.childAlignment = UiAlignment::LowerRight; },
         {{310, 100, 50, 40}, {360, 100, 80, 40}, {440, 100, 60, 20}}},
        {"controlled, expanded width and height",
         [](HorizontalLayoutGroup& g) {
             // Two gaps of 5 leave 390, which makes 130 for each of the three children whatever
             // size they had.
             g.spacing = 5;
             g.controlChildWidth = g.controlChildHeight = true;
             g.childForceExpandWidth = g.childForceExpandHeight = true;
         },
         {{100, 100, 130, 100}, {235, 100, 130, 100}, {370, 100, 130, 100}}},
        {"expanded slots without control keep child sizes",
         [](HorizontalLayoutGroup& g) {
             // Each slot is 400 / 3 = 133.33 wide and the child is centred in it: the first starts
             // at 100 + (133.33 - 50) / 2 = 141.67.
             g.childForceExpandWidth = true;
             g.childAlignment = UiAlignment::LowerCenter;
         },
         {{141.666672f, 100, 50, 40}, {260, 100, 80, 40}, {403.333344f, 100, 60, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& canvas = MakeCanvas();
        SceneObject& row = Create("Row", &canvas);
        Place(row, {100, 100}, {400, 100});
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        c.configure(group);
        std::vector<UiRect*> children;
        for (Vector2 size : {Vector2{50, 40}, Vector2{80, 40}, Vector2{60, 20}})
            children.push_back(&Place(Create("Child", &row), {999, 999}, size));
        Step();
        for (size_t i = 0; i < children.size(); ++i) {
            const Rect r = children[i]->ScreenRect();
            EXPECT_NEAR(r.x, c.expected[i].x, 1e-3) << i;
            EXPECT_NEAR(r.y, c.expected[i].y, 1e-3) << i;
            EXPECT_NEAR(r.width, c.expected[i].width, 1e-3) << i;
            EXPECT_NEAR(r.height, c.expected[i].height, 1e-3) << i;
        }
        // Removes this case's canvas at once, so rows do not pile up from case to case.
        engine.DestroyImmediately(&canvas);
    }
}

TEST_F(HorizontalLayoutGroupTest, LeavesOutChildrenSwitchedOffOrBeingDestroyedAndCanFitItsWidth) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& row = Create("Row", &canvas);
    UiRect& rowRect = Place(row, {100, 100}, {1000, 50});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.padding = {5, 5, 0, 0};
    group.fitContentWidth = true;
    UiRect& a = Place(Create("A", &row), {0, 0}, {100, 50});
    SceneObject& off = Create("Off", &row);
    Place(off, {0, 0}, {100, 50});
    off.SetActive(false);
    SceneObject& gone = Create("Gone", &row);
    Place(gone, {0, 0}, {100, 50});
    UiRect& b = Place(Create("B", &row), {0, 0}, {100, 50});
    // Destroy is used instead of DestroyImmediately, and Refresh lays out without a full step. Had
    // "Gone" or "Off" been counted, each would have added 110 to the row's width.
    engine.Destroy(&gone);
    ui->Refresh();
    EXPECT_EQ(a.ScreenRect().x, 105);
    EXPECT_EQ(b.ScreenRect().x, 215);
    EXPECT_EQ(rowRect.ScreenRect().width, 5 + 100 + 10 + 100 + 5);
}

}  // namespace
}  // namespace hb::test
