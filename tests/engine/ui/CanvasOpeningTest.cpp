// A page that opens under the pointer: a control on one canvas switches it off and a second
// canvas on, with a card right where the control was, over a backdrop that catches every
// press. The second press of a double click must reach neither the card nor the backdrop.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

class CanvasOpeningTest : public UiFixture {
protected:
    static constexpr Vector2 k_Point{200, 130};

    CanvasOpeningTest() {
        Record(MakeButton(MakeCanvas("Backdrop", -1), "Catch", {0, 0}, {1280, 720}), "Backdrop");
        SceneObject& title = MakeCanvas("Title");
        Button& play = MakeButton(title, "Play", {100, 100}, {200, 60});
        Record(play, "Play");
        SceneObject& modes = MakeCanvas("Modes");
        Button& card = MakeButton(modes, "Card", {100, 100}, {200, 60});
        Record(card, "Card");
        cardId = card.Owner().GetInstanceId();
        modesCanvas = modes.GetComponent<Canvas>();
        modesCanvas->openingSeconds = 0.25f;
        modesCanvas->SetShown(false);
        play.onClick.AddAction([this, &title] {
            title.GetComponent<Canvas>()->SetShown(false);
            modesCanvas->SetShown(true);
        });
    }
    void Record(Button& button, std::string name) {
        button.onClick.AddAction([this, name] { clicks.push_back(name); });
    }
    // A click at `k_Point` by mouse or finger on `frame` (press) and the frame after (release).
    static std::string ClickAt(int frame, bool touch) {
        return "{\"frame\": " + std::to_string(frame) + (touch ? ", \"tap\": [" : ", \"mouseClick\": [") +
               std::to_string(k_Point.x) + ", " + std::to_string(k_Point.y) + "]}";
    }
    [[nodiscard]] float CardAlpha() {
        std::vector<UiDrawCommand> commands;
        ui->BuildDrawList(commands);
        for (const UiDrawCommand& c : commands)
            if (c.objectId == cardId) return c.color.a;
        return -1;
    }

    Canvas* modesCanvas = nullptr;
    decltype(UiDrawCommand::objectId) cardId = 0;
    std::vector<std::string> clicks;
};

struct SecondPressCase {
    const char* name;
    bool firstByTouch;
    bool secondByTouch;
    int framesBetween;     // from the first press to the second, at 0.02 s a frame
    float openingSeconds;  // of the page the first click opens
    std::vector<std::string> clicks;
};
std::ostream& operator<<(std::ostream& out, const SecondPressCase& c) { return out << c.name; }

class SecondPressTest : public CanvasOpeningTest, public ::testing::WithParamInterface<SecondPressCase> {};

TEST_P(SecondPressTest, ReachesTheNewPageOnlyOnceItHasOpened) {
    const SecondPressCase& c = GetParam();
    modesCanvas->openingSeconds = c.openingSeconds;
    Script("[" + ClickAt(2, c.firstByTouch) + ", " + ClickAt(2 + c.framesBetween, c.secondByTouch) + "]");
    Step(2 + c.framesBetween + 3);
    EXPECT_EQ(clicks, c.clicks);
}

// A finger landing in the frame of the mouse's release that opened the page finds neither
// the page that has just gone nor the new one, which the player has not seen yet (even an
// instant page takes presses from the frame after it first shows).
INSTANTIATE_TEST_SUITE_P(
    CanvasOpening, SecondPressTest,
    ::testing::Values(SecondPressCase{"DoubleClick", false, false, 6, 0.25f, {"Play"}},
                      SecondPressCase{"DoubleTap", true, true, 6, 0.25f, {"Play"}},
                      SecondPressCase{"ClickOnceOpen", false, false, 16, 0.25f, {"Play", "Card"}},
                      SecondPressCase{"TapOnceOpen", true, true, 16, 0.25f, {"Play", "Card"}},
                      SecondPressCase{"FingerInTheFrameThePageOpened", false, true, 1, 0.25f, {"Play"}},
                      SecondPressCase{"FingerInTheFrameAnInstantPageOpened", false, true, 1, 0, {"Play"}},
                      SecondPressCase{"FingerTheFrameAfterAnInstantPageOpened", false, true, 2, 0, {"Play", "Card"}}),
    CaseName());

TEST_F(CanvasOpeningTest, TheNewPageFadesInOverItsOpening) {
    Script("[" + ClickAt(2, false) + "]");
    Step(3);
    ASSERT_TRUE(modesCanvas->IsOpening());
    const float early = CardAlpha();
    Step(4);
    const float later = CardAlpha();
    EXPECT_GT(later, early);
    EXPECT_LT(later, 1);
    Step(10);
    EXPECT_FALSE(modesCanvas->IsOpening());
    EXPECT_EQ(CardAlpha(), 1);
}

TEST_F(CanvasOpeningTest, TheKeysDoNotPressAControlOfThePageThatWent) {
    Script("[" + ClickAt(2, false) + R"(, {"frame": 30, "key": "Return"}, {"frame": 32, "key": "RightArrow"},
              {"frame": 34, "key": "Return"}])");
    Step(36);
    // Nothing is selected once Play's page has gone: the first Return does nothing, the
    // arrow selects a control of the page shown, and the second Return presses that.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Card"}));
}

}  // namespace
}  // namespace hb::test
