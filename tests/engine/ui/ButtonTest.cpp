/*
 * Exercises a button from input to click by scripting mouse and touch events, stepping the engine
 * and comparing the strings collected in the probe. The fixture builds one canvas with one button
 * carrying two click handlers, one added as a call by name and one as a lambda, and both write to
 * the same list, so a test can check order as well as count. Script events carry frame numbers, so
 * the script is loaded first and the steps after it must reach the frame concerned.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiDragNotices.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/engine/ui/UiProbe.h"

namespace hb::test {
namespace {

class ButtonTest : public UiFixture {
protected:
    // The initialisers run in the order the members are declared, and the button is built as a
    // child of the canvas, so canvas has to stay declared before button.
    ButtonTest()
        : canvas(MakeCanvas("Menu")),
          button(MakeButton(canvas, "Play", {100, 100}, {200, 60})),
          probe(Create("Probe").AddComponent<UiProbe>()) {
        button.onClick.AddCall(probe, "Hit");
        button.onClick.AddAction([this] { probe.calls.push_back("runtime"); });
    }
    SceneObject& canvas;
    Button& button;
    UiProbe& probe;
};

TEST_F(ButtonTest, AScriptedClickOnTheWidgetRunsWiredThenRuntimeActions) {
    // A scripted click is more than one event: it starts at frame 2 and the handlers are checked
    // after frame 3, which leaves a frame for the release.
    Script(R"([{"frame": 2, "click": "Play"}])");
    Step(3);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Hit", "runtime"}));
    EXPECT_TRUE(script->Finished());
    EXPECT_EQ(ui->Selected(), &button);
}

TEST_F(ButtonTest, ATouchTapAndAPathNameReachTheButtonToo) {
    Script(R"([{"frame": 2, "click": "Menu/Play", "with": "touch"}])");
    Step(4);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Hit", "runtime"}));
}

TEST_F(ButtonTest, RemovingAllActionsKeepsTheWiredCalls) {
    // This drops the lambda added with AddAction but not the call added with AddCall, so "Hit"
    // alone is left.
    button.onClick.RemoveAllActions();
    Script(R"([{"frame": 2, "click": "Play"}])");
    Step(3);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(ButtonTest, NothingHappensWhileTheButtonOrItsGroupIsNotInteractable) {
    button.interactable = false;
    Script(R"([{"frame": 2, "click": "Play"}, {"frame": 5, "click": "Play"}])");
    Step(3);
    EXPECT_TRUE(probe.calls.empty());
    button.interactable = true;
    // The button itself is interactable again, so the click at frame 5 is stopped by the group on
    // the parent canvas alone.
    canvas.AddComponent<CanvasGroup>().interactable = false;
    Step(3);
    EXPECT_TRUE(probe.calls.empty());
    // The disabled look is a tint of the button's image.
    EXPECT_EQ(button.GetComponent<Image>()->Tint(), button.disabledColor);
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonDoesNotClick) {
    Script(R"([{"frame": 2, "mouseMove": [150, 120]}, {"frame": 2, "mouseDown": 0},
               {"frame": 3, "mouseMove": [600, 600]}, {"frame": 4, "mouseUp": 0}])");
    // Stops after the press at frame 2 and before the move at frame 3, while the button is still
    // held. The button covers 100 to 300 by 100 to 160, so (150, 120) is on it and (600, 600) is
    // not.
    Step(2);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.GetComponent<Image>()->Tint(), button.pressedColor);
    Step(3);
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(ButtonTest, ClickingAMissingWidgetIsReportedNotIgnored) {
    Script(R"([{"frame": 2, "click": "Nowhere"}])");
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[INPUT] Scripted click: no widget named \"Nowhere\" is shown"));
}

TEST_F(ButtonTest, AScrollViewThatTakesTheDragCancelsTheClick) {
    // The view spans x 400 to 600 and the content is 400 units wider, so there is room to scroll.
    // The item lies at 410 to 490 by 110 to 190, which puts the press at (450, 150) on it.
    SceneObject& view = MakeImage(canvas, "View", {400, 100}, {200, 100});
    ScrollView& scroll = view.AddComponent<ScrollView>();
    SceneObject& content = MakeImage(view, "Content", {0, 0}, {600, 100});
    scroll.content = content.GetComponent<UiRect>();
    Button& item = MakeButton(content, "Item", {10, 10}, {80, 80});
    item.onClick.AddAction([this] { probe.calls.push_back("item"); });
    Script(R"([{"frame": 2, "mouseMove": [450, 150]}, {"frame": 2, "mouseDown": 0},
               {"frame": 3, "mouseMove": [400, 150]}, {"frame": 4, "mouseMove": [420, 150]},
               {"frame": 5, "mouseUp": 0}])");
    Step(6);
    EXPECT_TRUE(probe.calls.empty());
    // The offset is the pointer's net travel since the press: 420 - 450 = -30. The detour to 400
    // leaves nothing behind.
    EXPECT_EQ(content.GetComponent<UiRect>()->anchoredPosition, (Vector2{-30, 0}));
    EXPECT_GT(scroll.NormalizedPosition().x, 0.0f);
}

TEST_F(ButtonTest, DragNoticesReportBeginMovesAndEndWithPositions) {
    UiDragNotices& notices = button.Owner().AddComponent<UiDragNotices>();
    std::vector<std::string> seen;
    notices.dragBegan.Subscribe([&](const PointerEvent& e) { seen.push_back("begin " + std::to_string(int(e.position.x))); });
    notices.dragged.Subscribe([&](const PointerEvent& e) { seen.push_back("drag " + std::to_string(int(e.delta.x))); });
    notices.dragEnded.Subscribe([&](const PointerEvent& e) { seen.push_back("end " + std::to_string(int(e.position.x))); });
    Script(R"([{"frame": 2, "touch": 0, "phase": "began", "position": [150, 120]},
               {"frame": 3, "touch": 0, "phase": "moved", "position": [155, 120]},
               {"frame": 4, "touch": 0, "phase": "moved", "position": [175, 120]},
               {"frame": 5, "touch": 0, "phase": "ended", "position": [175, 120]}])");
    Step(6);
    // The first move, 5 units, is too short to begin a drag. The second brings the total to 25, so
    // the drag begins at 175, and its delta of 20 counts from the previous position, 155. The
    // release at 175 is still on the button, so it also clicks.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin 175", "drag 20", "end 175"}));
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Hit", "runtime"})) << "the button's own drag keeps the click";
}

// Removes its own object at once from inside a pointer notice, as a dialog that closes
// itself on a press would.
class DestroyOnPress : public Component, public UiPressHandler {
public:
    // The component belongs to the object it destroys, so nothing here may touch a member after
    // the call.
    void OnPointerDown(const PointerEvent&) override { Engine::Current().DestroyImmediately(&Owner()); }
    void OnPointerUp(const PointerEvent&) override {}
};

TEST_F(ButtonTest, AWidgetDestroyedInsideItsOwnPointerNoticeIsLeftAlone) {
    MakeImage(canvas, "Closer", {400, 100}, {100, 100}).AddComponent<DestroyOnPress>();
    Button& once = MakeButton(canvas, "Once", {600, 100}, {100, 100});
    // Here the object goes during its click action, whereas "Closer" goes during the press. The
    // running lambda belongs to the button being destroyed, so it must do nothing after this call.
    once.onClick.AddAction([&once] { Engine::Current().DestroyImmediately(&once.Owner()); });
    Script(R"([{"frame": 2, "click": "Closer"}, {"frame": 4, "click": "Once"}])");
    Step(6);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("Closer"), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("Once"), nullptr);
    EXPECT_EQ(ui->Selected(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
