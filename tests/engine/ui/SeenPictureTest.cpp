// A press reaches only a control of the picture the frame before ended with. Two pages where
// the picture changes under a finger that presses twice: a row of cards scrolled back by its
// arrow (the release scrolls after that frame's layout, so the card that slides in at the
// edge shows only from the next frame on), and a dialogue whose button closes it and
// uncovers a card beneath, in the frame of the second press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/ui/ScrollArrows.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

class SeenPictureTest : public UiFixture {
protected:
    void Record(Button& button) {
        button.onClick.AddAction(
            [this, &button] { clicks.push_back(button.Owner().name + " at " + std::to_string(Time::FrameCount())); });
    }
    // A click by mouse or finger at `at`: pressed on `frame`, released on the frame after.
    static std::string ClickAt(int frame, Vector2 at, bool touch) {
        return "{\"frame\": " + std::to_string(frame) + (touch ? ", \"tap\": [" : ", \"mouseClick\": [") +
               std::to_string(at.x) + ", " + std::to_string(at.y) + "]}";
    }

    std::vector<std::string> clicks;
};

struct PressTwiceCase {
    const char* name;
    bool touch;
};
std::ostream& operator<<(std::ostream& out, const PressTwiceCase& c) { return out << c.name; }
const auto k_ByMouseAndFinger = ::testing::Values(PressTwiceCase{"Mouse", false}, PressTwiceCase{"Finger", true});

// The level map's row: a 1080-wide window onto six cards 220 wide, 244 apart, with a round
// arrow at each end that scrolls a card's step.
class ScrolledRowTest : public SeenPictureTest, public ::testing::WithParamInterface<PressTwiceCase> {
protected:
    static constexpr Vector2 k_Previous{50, 365}, k_Next{1230, 365};
    static constexpr Vector2 k_LeftEdge{230, 365};  // over the first card shown in the window

    ScrolledRowTest() {
        SceneObject& canvas = MakeCanvas();
        SceneObject& scroll = MakeImage(canvas, "Scroll", {100, 200}, {1080, 330});
        ScrollView& view = scroll.AddComponent<ScrollView>();
        view.vertical = false;
        SceneObject& row = Create("Row", &scroll);
        view.content = &Place(row, {0, 0}, {20 + 6 * 244, 330});
        for (int i = 0; i < 6; ++i)
            Record(MakeButton(row, "Card" + std::to_string(i), {20.0f + 244 * i, 15}, {220, 300}));
        ScrollArrows& arrows = scroll.AddComponent<ScrollArrows>();
        arrows.scrollView = &view;
        arrows.step = 244;
        Button& previous = MakeButton(canvas, "Previous", k_Previous - Vector2{40, 40}, {80, 80});
        Button& next = MakeButton(canvas, "Next", k_Next - Vector2{40, 40}, {80, 80});
        previous.onClick.AddAction([&arrows] { arrows.ScrollPrevious(); });
        next.onClick.AddAction([&arrows] { arrows.ScrollNext(); });
        Record(previous);
        Record(next);
        arrows.previousArrow = &previous.Owner();
        arrows.nextArrow = &next.Owner();
    }
};

TEST_P(ScrolledRowTest, TheCardThatSlidInAtTheEdgeIsPressedOnlyOnceItShows) {
    const bool touch = GetParam().touch;
    // Next, then Previous once it shows. Previous's release (frame 9) scrolls Card0 back
    // into the window after that frame's layout, so the picture frame 9 ends with still
    // shows Card1 at the left edge. The press of frame 10 lands on Card0, which the player
    // has not seen yet; the press of frame 11 (Card0 shown at the end of frame 10) is
    // Card0's, and clicks at its own release on frame 12, not at the release of frame 10's
    // press.
    Script("[" + ClickAt(3, k_Next, false) + ", " + ClickAt(8, k_Previous, false) + ", " +
           ClickAt(10, k_LeftEdge, touch) + ", " + ClickAt(11, k_LeftEdge, touch) + "]");
    Step(11);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Next at 4", "Previous at 9"}))
        << "frame 11 clicked what frame 10 pressed";
    Step(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Next at 4", "Previous at 9", "Card0 at 12"}));
}

INSTANTIATE_TEST_SUITE_P(SeenPicture, ScrolledRowTest, k_ByMouseAndFinger, CaseName());

// A card under a dialogue (its own canvas, drawn over the page) whose Close button switches
// the dialogue off.
class UncoveredCardTest : public SeenPictureTest, public ::testing::WithParamInterface<PressTwiceCase> {
protected:
    static constexpr Vector2 k_Close{640, 300};

    UncoveredCardTest() {
        Record(MakeButton(MakeCanvas("Page"), "Card", {500, 200}, {280, 300}));
        SceneObject& dialogue = MakeCanvas("Dialogue", 1);
        MakeImage(dialogue, "Panel", {300, 150}, {680, 420});
        Button& close = MakeButton(dialogue, "Close", k_Close - Vector2{110, 30}, {220, 60});
        close.onClick.AddAction([&dialogue] { dialogue.SetActive(false); });
        Record(close);
    }
};

TEST_P(UncoveredCardTest, ThePressThatFollowsTheClosingReleaseDoesNotReachTheCardBeneath) {
    // Close at frame 2, again at frame 3: the release of frame 3 closes the dialogue, and the
    // press in the same frame lands on the card that the player saw covered.
    Script("[" + ClickAt(2, k_Close, GetParam().touch) + ", " + ClickAt(3, k_Close, GetParam().touch) + "]");
    Step(6);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close at 3"}));
}

INSTANTIATE_TEST_SUITE_P(SeenPicture, UncoveredCardTest, k_ByMouseAndFinger, CaseName());

}  // namespace
}  // namespace hb::test
