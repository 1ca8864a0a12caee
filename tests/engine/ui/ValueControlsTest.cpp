/*
 * Drives sliders, dropdowns and toggles by direct calls and by scripted mouse and key input, and
 * records what their onValueChanged listeners hear. A script is queued first and Step then plays
 * the frames, so the steps must reach past the last scripted frame. The final test loads a written
 * scene instead, to follow a slider's notice into methods named in the data.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/engine/ui/UiProbe.h"

namespace hb::test {
namespace {

class ValueControlsTest : public UiFixture {
protected:
    ValueControlsTest() : canvas(MakeCanvas()) {}
    Slider& MakeSlider(const std::string& name, Vector2 corner, Vector2 size) {
        return MakeImage(canvas, name, corner, size).AddComponent<Slider>();
    }
    SceneObject& canvas;
};

TEST_F(ValueControlsTest, SliderSendsOneNoticePerChangeAndKeepsItsRange) {
    Slider& slider = MakeSlider("Volume", {100, 100}, {200, 20});
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    // Repeating 0.25 was silent, while 7 and -1 arrive as the ends of the range, 1 and 0.
    slider.SetValue(7);
    slider.SetValue(-1);
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider.value, 0.5f);

    slider.minValue = 1;
    slider.maxValue = 5;
    slider.wholeNumbers = true;
    heard.clear();
    // 2.5 rounds to 2 and 3.5 to 4. 4.5 also rounds to 4, which is no change, so it sends no
    // notice.
    for (float v : {2.5f, 3.5f, 4.5f}) slider.SetValue(v);
    EXPECT_EQ(heard, (std::vector<float>{2, 4})) << "halves go to the even neighbour; 4.5 gives 4 again";
}

TEST_F(ValueControlsTest, PressingAndDraggingAlongTheSliderSetsItsValue) {
    Slider& slider = MakeSlider("Volume", {100, 100}, {200, 20});
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The slider spans x 100 to 300, so 150 gives 50 / 200 = 0.25 and 250 gives 0.75. At 900 the
    // pointer is far off the slider, but the drag still holds and the value stops at 1. In frame 2
    // the move comes before the press, so that the press lands on the slider.
    Script(R"([{"frame": 2, "mouseMove": [150, 110]}, {"frame": 2, "mouseDown": 0},
               {"frame": 3, "mouseMove": [250, 110]}, {"frame": 4, "mouseMove": [900, 110]},
               {"frame": 5, "mouseUp": 0}])");
    Step(6);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST_F(ValueControlsTest, SliderPlacesItsFillToShowTheValue) {
    Slider& slider = MakeSlider("Volume", {100, 100}, {200, 20});
    SceneObject& fill = MakeImage(slider.Owner(), "Fill", {0, 0}, {0, 0});
    UiRect& fillRect = *fill.GetComponent<UiRect>();
    // With no size offset the fill's rectangle comes from its anchors alone, so its width is 0.3
    // of 200 = 60.
    fillRect.sizeOffset = {0, 0};
    slider.fillRect = &fillRect;
    slider.SetValue(0.3f);
    Step();
    EXPECT_EQ(fillRect.ScreenRect(), (Rect{100, 100, 60, 20}));
}

TEST_F(ValueControlsTest, DropdownOpensOnClickAndPicksTheClickedOption) {
    SceneObject& o = MakeImage(canvas, "Quality", {100, 400}, {200, 40});
    Dropdown& dropdown = o.AddComponent<Dropdown>();
    SceneObject& caption = Create("Caption", &o);
    dropdown.captionText = &caption.AddComponent<TextLabel>();
    dropdown.AddOptions({"Low", "Medium", "High"});
    std::vector<int> heard;
    dropdown.onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    Script(R"([{"frame": 2, "click": "Quality"}])");
    Step(3);
    ASSERT_TRUE(dropdown.IsExpanded());
    // The list hangs below the control in rows of the control's height: option 2 is three rows
    // down, at 400 - 3 * 40 = 280.
    EXPECT_EQ(dropdown.OptionRect(2), (Rect{100, 280, 200, 40}));
    // Frame numbers run on from the first script. Three frames have passed, so frame 5 falls
    // within the next three steps, and y 300 lies in option 2's row, 280 to 320.
    Script(R"([{"frame": 5, "mouseClick": [150, 300]}])");
    Step(3);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(dropdown.captionText->text, "High");

    dropdown.SetValue(2);
    dropdown.SetValue(9);
    EXPECT_EQ(heard, (std::vector<int>{2})) << "same value, and out of range clamps to the last";
}

TEST_F(ValueControlsTest, DropdownTakesUpDownAndSubmitWhileOpen) {
    SceneObject& o = MakeImage(canvas, "Quality", {100, 400}, {200, 40});
    Dropdown& dropdown = o.AddComponent<Dropdown>();
    dropdown.AddOptions({"Low", "Medium", "High"});
    // Selects the dropdown so that the keys go to it: the first Return opens it, DownArrow moves
    // from option 0 to 1 and the second Return picks that.
    dropdown.Select();
    Script(R"([{"frame": 2, "key": "Return"}, {"frame": 3, "key": "DownArrow"}, {"frame": 4, "key": "Return"}])");
    Step(5);
    EXPECT_EQ(dropdown.value, 1);
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(ValueControlsTest, ToggleFlipsOnClickAndHidesItsCheckMark) {
    SceneObject& o = MakeImage(canvas, "Music", {100, 100}, {40, 40});
    Toggle& toggle = o.AddComponent<Toggle>();
    SceneObject& mark = MakeImage(o, "Mark", {5, 5}, {30, 30});
    toggle.graphic = mark.GetComponent<Image>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Script(R"([{"frame": 2, "click": "Music"}])");
    Step(3);
    // The toggle starts on, so the first click reports false.
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_TRUE(mark.GetComponent<Image>()->IsHiddenByOwner());
}

// Content wires value notices; a call authored without an argument receives the value.
class WiredValueTest : public UiFixture {};

TEST_F(WiredValueTest, AuthoredCallsWithoutArgumentReceiveTheNewValue) {
    TempContent content;
    content.Write("scenes.json", R"({"scenes": ["Options"]})");
    content.Write("scenes/Options.json", R"({"objects": [
      {"name": "Sink", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Sensitivity", "components": [
          {"type": "UiRect"}, {"type": "Image"},
          {"type": "Slider", "fields": {"minValue": 1, "maxValue": 10, "value": 5, "onValueChanged": [
            {"target": {"ref": "Sink", "component": "UiProbe"}, "method": "TakeFloat"},
            {"target": {"ref": "Sink", "component": "UiProbe"}, "method": "TakeInt", "argument": 7},
            {"target": {"ref": "Sink", "component": "UiProbe"}, "method": "Hit"}]}}]}]}]})");
    // The files must be written before this, and the content installed before the scene can be
    // loaded by name.
    InstallContent(engine, content.Dir());
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("Options"));
    auto* slider = ActiveScene().Find("Canvas")->Find("Sensitivity")->GetComponent<Slider>();
    auto* probe = ActiveScene().Find("Sink")->GetComponent<UiProbe>();
    ASSERT_NE(slider, nullptr);
    slider->SetValue(2.5f);
    // Calls run in the order they are authored. TakeInt keeps its authored 7 instead of the
    // slider's value, and std::to_string writes a float with six decimals.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"TakeFloat 2.500000", "TakeInt 7", "Hit"}));
}

}  // namespace
}  // namespace hb::test
