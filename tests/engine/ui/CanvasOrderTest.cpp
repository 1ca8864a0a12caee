/*
 * Checks which canvas is on top by laying panels over the same spot and asking the UI what is hit
 * there. The panels cover 100 to 300 on both axes, so (150, 150) lies on all of them and the hit
 * names the topmost one shown. Changes to canvases are followed by a Refresh before the next hit
 * test, with no engine step or input involved.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

// Canvases join the UI's list when switched on; the order they draw in stays the scene's.
class CanvasOrderTest : public UiFixture {
protected:
    SceneObject& Panel(SceneObject& canvas, const std::string& name) {
        SceneObject& image = MakeImage(canvas, name, {100, 100}, {200, 200});
        image.GetComponent<Image>()->pointerTarget = true;
        return image;
    }
};

TEST_F(CanvasOrderTest, EqualSortOrdersDrawInSceneOrderEvenAfterASwitchOffAndOn) {
    SceneObject& first = MakeCanvas("First");
    SceneObject& under = Panel(first, "Under");
    SceneObject& second = MakeCanvas("Second");
    SceneObject& over = Panel(second, "Over");
    ui->Refresh();
    EXPECT_EQ(ui->HitTest({150, 150}), &over);

    first.SetActive(false);
    ui->Refresh();
    EXPECT_EQ(ui->HitTest({150, 150}), &over);
    first.SetActive(true);
    // The canvas goes off and on with no Refresh between, so it rejoins the list after the second
    // canvas. Scene order must still decide between equal sort orders.
    first.GetComponent<Canvas>()->SetShown(false);
    first.GetComponent<Canvas>()->SetShown(true);
    ui->Refresh();
    EXPECT_EQ(ui->HitTest({150, 150}), &over) << "the first canvas in the scene stays below";

    // The first canvas keeps sort order 0, so -1 puts the second one below it although it comes
    // later in the scene.
    second.GetComponent<Canvas>()->sortOrder = -1;
    ui->Refresh();
    EXPECT_EQ(ui->HitTest({150, 150}), &under);
}

TEST_F(CanvasOrderTest, OnlyShownTopLevelCanvasesAreLaidOut) {
    SceneObject& outer = MakeCanvas("Outer");
    SceneObject& inner = Create("Inner", &outer);
    inner.AddComponent<Canvas>();
    SceneObject& panel = Panel(inner, "Panel");
    ui->Refresh();
    EXPECT_EQ(ui->HitTest({150, 150}), &panel) << "a nested canvas is part of the outer one";
    inner.GetComponent<Canvas>()->SetShown(false);
    ui->Refresh();
    EXPECT_EQ(ui->HitTest({150, 150}), nullptr) << "a switched-off nested canvas hides its part";
    inner.GetComponent<Canvas>()->SetShown(true);
    outer.SetActive(false);
    ui->Refresh();
    EXPECT_EQ(ui->HitTest({150, 150}), nullptr);
}

}  // namespace
}  // namespace hb::test
