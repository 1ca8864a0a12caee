/*
 * Checks the list of draw commands built from the UI: their order, and how scale, tint, fill and
 * group alpha end up in them. The screen is twice the size the fixture's canvases are made for, so
 * positions, sizes and font size should come out doubled. A Step lays out the canvases before the
 * list is built.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

class UiDrawListTest : public UiFixture {};

TEST_F(UiDrawListTest, PaintsCanvasesInSortOrderWithScaledTextAndSpriteShapes) {
    ui->SetScreenSize(2560, 1440);
    // Created first but with the higher sort order, so its text must come last in the list.
    SceneObject& top = MakeCanvas("Top", 1);
    SceneObject& canvas = MakeCanvas("Back", 0);
    SceneObject& star = MakeImage(canvas, "Star", {10, 10}, {40, 40});
    // The image is given a raw pointer, so this owner has to outlive both list builds.
    auto sprite = std::make_unique<Sprite>();
    sprite->shape = SpriteShape::Star;
    sprite->color = {1, 1, 0, 1};
    Image& image = *star.GetComponent<Image>();
    image.sprite = sprite.get();
    image.color = {1, 0.5f, 1, 1};
    image.fillMethod = FillMethod::Radial360;
    image.SetFillAmount(1.5f);
    SceneObject& title = Create("Title", &top);
    Place(title, {100, 600}, {400, 80});
    TextLabel& label = title.AddComponent<TextLabel>();
    label.text = "Hoofbeat";
    label.fontSize = 40;
    label.alignment = TextAlignment::MiddleCenter;
    top.AddComponent<CanvasGroup>().alpha = 0.5f;

    std::vector<UiDrawCommand> list;
    Step();
    BuildUiDrawList(engine, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, UiDrawKind::Shape);
    EXPECT_EQ(list[0].shape, SpriteShape::Star);
    EXPECT_EQ(list[0].rect, (Rect{20, 20, 80, 80}));
    // Sprite and image colours multiply per channel: {1, 1, 0, 1} times {1, 0.5, 1, 1}. The fill
    // amount of 1.5 is clamped to 1.
    EXPECT_EQ(list[0].color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(list[0].fillAmount, 1.0f);
    EXPECT_EQ(list[0].fillMethod, FillMethod::Radial360);
    EXPECT_EQ(list[1].kind, UiDrawKind::Text);
    EXPECT_EQ(list[1].text, "Hoofbeat");
    EXPECT_FLOAT_EQ(list[1].fontSize, 80);
    EXPECT_FLOAT_EQ(list[1].color.a, 0.5f);
    EXPECT_EQ(list[1].objectId, title.GetInstanceId());

    top.SetActive(false);
    Step();
    BuildUiDrawList(engine, list);
    // The same vector is passed again and ends with one command, so building replaces the old
    // contents instead of appending to them.
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace hb::test
