/*
 * Checks what lies under a pointer, both by pointer id and by position. A single image panel
 * covering 100 to 300 by 100 to 200 is the usual target, and the tests add canvases, groups,
 * labels or a scroll view around it. Queries by id depend on input seen in earlier steps, while
 * HitTest takes a point and works on the last layout, so most changes need a Step before they are
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

class PointerOverUiTest : public UiFixture {
protected:
    PointerOverUiTest() : canvas(MakeCanvas()), panel(MakeImage(canvas, "Panel", {100, 100}, {200, 100})) {}
    SceneObject& canvas;
    SceneObject& panel;
};

TEST_F(PointerOverUiTest, MouseButtonsAndTheCursorAskAtTheMousePosition) {
    Script(R"([{"frame": 1, "mouseMove": [150, 150]}, {"frame": 3, "mouseMove": [50, 50]}])");
    Step(2);
    // All three negative ids stand for the mouse and give the same answer. The free function must
    // agree with the UI system's own method.
    for (int id : {-1, -2, -3}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(ui->IsPointerOverUi(id));
        EXPECT_TRUE(IsPointerOverUi(id));
    }
    EXPECT_EQ(ui->HitTest({150, 150}), &panel);
    Step();
    EXPECT_FALSE(ui->IsPointerOverUi(-1));
    EXPECT_EQ(ui->HitTest({50, 50}), nullptr);
}

TEST_F(PointerOverUiTest, FingersAreAskedByIdAndOnlyWhileOnTheScreen) {
    // Finger 3 lands on the panel and finger 4 beside it, while id 7 never touches the screen.
    // Finger 3 lifts at frame 3, so the first checks come after frame 2.
    Script(R"([{"frame": 1, "touch": 3, "phase": "began", "position": [120, 120]},
               {"frame": 1, "touch": 4, "phase": "began", "position": [500, 500]},
               {"frame": 3, "touch": 3, "phase": "ended", "position": [120, 120]}])");
    Step(2);
    EXPECT_TRUE(ui->IsPointerOverUi(3));
    EXPECT_FALSE(ui->IsPointerOverUi(4));
    EXPECT_FALSE(ui->IsPointerOverUi(7));
    EXPECT_FALSE(ui->IsPointerOverUi(-1)) << "no mouse has been seen";
    Step(2);
    EXPECT_FALSE(ui->IsPointerOverUi(3)) << "the finger has lifted";
}

TEST_F(PointerOverUiTest, OnlyShownPointerTargetsUnderBlockingGroupsCount) {
    SceneObject& label = Create("Label", &canvas);
    Place(label, {400, 100}, {100, 50});
    label.AddComponent<TextLabel>().text = "caption";
    Step();
    EXPECT_EQ(ui->HitTest({450, 120}), nullptr) << "labels are not pointer targets by default";
    EXPECT_EQ(ui->HitTest({150, 150}), &panel);

    panel.GetComponent<Image>()->pointerTarget = false;
    Step();
    EXPECT_EQ(ui->HitTest({150, 150}), nullptr);
    // Each switch is turned back before the next is tried, so every empty result has a single
    // cause.
    panel.GetComponent<Image>()->pointerTarget = true;

    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    group.blocksPointer = false;
    Step();
    EXPECT_EQ(ui->HitTest({150, 150}), nullptr);
    group.blocksPointer = true;

    canvas.GetComponent<Canvas>()->SetShown(false);
    Step();
    EXPECT_EQ(ui->HitTest({150, 150}), nullptr);
    canvas.GetComponent<Canvas>()->SetShown(true);

    Step();
    // There is deliberately no Step after this: the hit test must look at whether the object is
    // active now, not when it was last laid out.
    panel.SetActive(false);
    EXPECT_EQ(ui->HitTest({150, 150}), nullptr) << "switched off since the last layout";
}

TEST_F(PointerOverUiTest, TheTopCanvasChildrenAndLaterSiblingsWin) {
    SceneObject& cover = MakeImage(canvas, "Cover", {150, 100}, {50, 50});
    SceneObject& inner = MakeImage(panel, "Inner", {10, 10}, {20, 20});
    SceneObject& top = MakeCanvas("Top", 5);
    SceneObject& topImage = MakeImage(top, "TopImage", {250, 100}, {50, 50});
    SceneObject& under = MakeCanvas("Under", -5);
    MakeImage(under, "UnderImage", {100, 100}, {200, 100});
    Step();
    // The point is on both the panel and the cover, and the later sibling wins.
    EXPECT_EQ(ui->HitTest({160, 110}), &cover);
    // The inner image's corner is relative to the panel, so it covers 110 to 130 on both axes, and
    // a child wins over its parent.
    EXPECT_EQ(ui->HitTest({115, 115}), &inner);
    EXPECT_EQ(ui->HitTest({260, 110}), &topImage);
    // The panel and "UnderImage" both cover this point. The canvas with sort order -5 loses,
    // although it was created last.
    EXPECT_EQ(ui->HitTest({120, 180}), &panel);
}

TEST_F(PointerOverUiTest, ScrollViewsClipWhatLiesOutsideTheirViewport) {
    SceneObject& view = MakeImage(canvas, "View", {600, 100}, {100, 100});
    view.AddComponent<ScrollView>();
    SceneObject& content = MakeImage(view, "Content", {0, 0}, {300, 100});
    Step();
    EXPECT_EQ(ui->HitTest({650, 150}), &content);
    // The content reaches from 600 to 900 but the view ends at 700, so x = 750 is on the content
    // and still hits nothing.
    EXPECT_EQ(ui->HitTest({750, 150}), nullptr) << "content beyond the viewport";
}

}  // namespace
}  // namespace hb::test
