/*
 * Checks moving the selection between controls by keyboard and controller, and pressing the
 * selected one. Three buttons in a row are linked to their neighbours by hand, and each pushes its
 * index to a shared list when clicked. The tests step to just after a scripted key and compare the
 * UI's selected control with the expected button.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

class NavigationTest : public UiFixture {
protected:
    NavigationTest() : canvas(MakeCanvas()) {
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(&MakeButton(canvas, "B" + std::to_string(i), {100.0f + 150 * i, 100}, {100, 50}));
            buttons.back()->onClick.AddAction([this, i] { pressed.push_back(i); });
        }
        // The links need a second loop because a button's right neighbour does not exist yet while
        // the first one runs. The ends stay unlinked: no left for 0, no right for 2.
        for (int i = 0; i < 3; ++i) {
            if (i > 0) buttons[i]->selectOnLeft = buttons[i - 1];
            if (i < 2) buttons[i]->selectOnRight = buttons[i + 1];
        }
    }
    SceneObject& canvas;
    std::vector<Button*> buttons;
    std::vector<int> pressed;
};

TEST_F(NavigationTest, ArrowsMoveTheSelectionBetweenNeighboursAndEnterPressesIt) {
    Script(R"([{"frame": 2, "key": "RightArrow"}, {"frame": 4, "key": "RightArrow"}, {"frame": 6, "key": "RightArrow"},
               {"frame": 8, "key": "LeftArrow"}, {"frame": 10, "key": "Return"}])");
    Step(2);
    EXPECT_EQ(ui->Selected(), buttons[0]) << "with nothing selected, a move selects the first control";
    Step(2);
    EXPECT_EQ(ui->Selected(), buttons[1]);
    Step(2);
    EXPECT_EQ(ui->Selected(), buttons[2]);
    Step(2);
    EXPECT_EQ(ui->Selected(), buttons[1]);
    EXPECT_TRUE(pressed.empty());
    Step(2);
    EXPECT_EQ(pressed, (std::vector<int>{1}));
    EXPECT_EQ(buttons[1]->GetComponent<Image>()->Tint(), buttons[1]->selectedColor);
}

TEST_F(NavigationTest, MovesSkipNeighboursThatCannotBeSelectedAndStopAtTheEnd) {
    // The move from 0 passes over 1 and follows that button's own right link to 2, so a disabled
    // button still serves as a stepping stone.
    buttons[1]->interactable = false;
    buttons[0]->Select();
    Script(R"([{"frame": 1, "key": "RightArrow"}, {"frame": 3, "key": "RightArrow"}])");
    Step(2);
    EXPECT_EQ(ui->Selected(), buttons[2]);
    Step(2);
    EXPECT_EQ(ui->Selected(), buttons[2]) << "no right neighbour";
}

TEST_F(NavigationTest, TheControllerPadAndStickMoveTooAndPadASubmits) {
    buttons[0]->Select();
    // The stick swings from 0.95 straight to -0.9 with no event at the centre, and that still
    // counts as a new move. No later event changes it, yet the selection stays on 1 instead of
    // running on to 0.
    Script(R"([{"frame": 1, "key": "PadRight"}, {"frame": 3, "pad": "LeftX", "value": 0.9},
               {"frame": 4, "pad": "LeftX", "value": 0.95}, {"frame": 5, "pad": "LeftX", "value": -0.9},
               {"frame": 7, "key": "PadA"}])");
    Step(2);
    EXPECT_EQ(ui->Selected(), buttons[1]);
    Step(2);
    EXPECT_EQ(ui->Selected(), buttons[2]) << "held past half way moves once";
    Step(4);
    EXPECT_EQ(ui->Selected(), buttons[1]);
    EXPECT_EQ(pressed, (std::vector<int>{1}));
}

TEST_F(NavigationTest, SelectionOnASwitchedOffObjectIsDropped) {
    buttons[2]->Select();
    // The object is switched off after being selected, so the UI has to drop the selection before
    // Return could press it.
    buttons[2]->Owner().SetActive(false);
    Script(R"([{"frame": 1, "key": "Return"}])");
    Step(2);
    EXPECT_EQ(ui->Selected(), nullptr);
    EXPECT_TRUE(pressed.empty());
}

}  // namespace
}  // namespace hb::test
