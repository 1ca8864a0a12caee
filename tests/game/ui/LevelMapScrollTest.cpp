// The level map's row on the real "LevelSelect" scene holds more cards than its window: it
// shows an arrow on the side where cards lie hidden, and the last card can be brought
// wholly into view by the wheel, a drag, the arrow keys and the arrow control alike.
#include <gtest/gtest.h>

#include <functional>

#include "game/ui/LevelSelectScreen.h"
#include "tests/game/ui/MenuFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

// Opens the level map, lets it settle and judges scrolling by comparing card rectangles with the
// scroll window. The base fixture supplies the measurements and the scripted input, and a derived
// parameterised fixture adds one member function for each way of scrolling. Its single test takes
// one of those functions as its step, repeats it until the last card is inside the window, then
// looks at the arrows. SetUp has to run first, because the measuring helpers read the map it
// finds.
class LevelMapScrollTest : public MenuFixture {
protected:
    void SetUp() override {
        Open("LevelSelect");
        Step(30);
        map = menu->levelSelectMenu.Get();
        ASSERT_GE(map->Buttons().size(), 2u);
    }
    // Compares the horizontal extent only, with half a unit of slack for rounding. With a window
    // from 100 to 900, a card from 99.6 to 300 counts as inside and one from 99.4 does not.
    [[nodiscard]] static bool WhollyInside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f;
    }
    [[nodiscard]] bool ShowsWhole(size_t card) {
        const Rect view = *ui->FindWidgetRect("LevelMap/Scroll");
        return WhollyInside(map->Buttons()[card]->GetComponent<UiRect>()->CanvasRect(), view);
    }
    [[nodiscard]] bool ArrowShown(const std::string& name) { return ui->FindWidgetRect("LevelMap/" + name).has_value(); }
    // Needs at least one card, as the unsigned subtraction would wrap on an empty map; SetUp
    // asserts two.
    [[nodiscard]] size_t Last() const { return map->Buttons().size() - 1; }
    void Events(const std::string& events, int frames) {
        Script(events);
        Step(frames);
    }

    LevelSelectScreen* map = nullptr;
};

TEST_F(LevelMapScrollTest, TheRowShowsThatItScrolls) {
    EXPECT_TRUE(ShowsWhole(0));
    EXPECT_FALSE(ShowsWhole(Last()));
    EXPECT_TRUE(ArrowShown("Next"));
    EXPECT_FALSE(ArrowShown("Previous"));
}

// The case's function type names the fixture and the fixture takes the case as its parameter, so
// one of them must be declared ahead.
class ScrollWayTest;

struct ScrollCase {
    const char* name;
    // Does one step of the way towards the last card (at most ten are taken).
    std::function<void(ScrollWayTest&)> step;
};
std::ostream& operator<<(std::ostream& out, const ScrollCase& c) { return out << c.name; }

class ScrollWayTest : public LevelMapScrollTest, public ::testing::WithParamInterface<ScrollCase> {
public:
    // Both events carry the same frame number, and the move is listed first to put the pointer
    // over the row for the wheel.
    void Wheel() { Events(R"([{"frame": )" + Next() + R"(, "mouseMove": [640, 370]}, {"frame": )" + Next() +
                              R"(, "wheel": -1}])", 3); }
    // With f = 30 the pointer goes to x 1000 at frame 31, presses at 32, moves left by 100 a frame
    // from 900 at 33 to 400 at 38, and releases at 39. Eleven frames run past the release by two.
    void Drag() {
        const int64_t f = script->FrameNumber();
        std::string events = "[{\"frame\": " + std::to_string(f + 1) + ", \"mouseMove\": [1000, 370]}, {\"frame\": " +
                             std::to_string(f + 2) + ", \"mouseDown\": 0}";
        for (int i = 1; i <= 6; ++i)
            events += ", {\"frame\": " + std::to_string(f + 2 + i) + ", \"mouseMove\": [" + std::to_string(1000 - 100 * i) +
                      ", 370]}";
        events += ", {\"frame\": " + std::to_string(f + 9) + ", \"mouseUp\": 0}]";
        Events(events, 11);
    }
    void Keys() {
        // Selects the first card only when nothing is selected; doing so on each step would throw
        // away the progress of the key before.
        if (!ui->Selected()) ui->SetSelected(map->Buttons().front().Get());
        Key("RightArrow");
    }
    void ArrowControl() { Click("LevelMap/Next"); }

private:
    std::string Next() { return std::to_string(script->FrameNumber() + 1); }
};

TEST_P(ScrollWayTest, BringsTheLastCardWhollyIntoView) {
    // The limit of ten ends the loop for a way that does not move the row, and the checks below
    // then fail.
    for (int i = 0; i < 10 && !ShowsWhole(Last()); ++i) GetParam().step(*this);
    Step(2);
    EXPECT_TRUE(ShowsWhole(Last()));
    EXPECT_FALSE(ArrowShown("Next"));
    EXPECT_TRUE(ArrowShown("Previous"));
}

INSTANTIATE_TEST_SUITE_P(LevelMap, ScrollWayTest,
                         ::testing::Values(ScrollCase{"Wheel", &ScrollWayTest::Wheel},
                                           ScrollCase{"Drag", &ScrollWayTest::Drag},
                                           ScrollCase{"ArrowKeys", &ScrollWayTest::Keys},
                                           ScrollCase{"ArrowControl", &ScrollWayTest::ArrowControl}),
                         CaseName());

}  // namespace
}  // namespace hb::test
