#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

class ShownControlsTest : public UiFixture {
protected:
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : ui->ShownControls()) names.push_back(c.control->Owner().name + (c.interactable ? "" : " (greyed)"));
        return names;
    }
};

// Autoplay presses only what a person could: a switched-off or covered control is not
// offered, a greyed one is offered as such, and a control's child image does not hide it.
TEST_F(ShownControlsTest, OnlyControlsAPointerCanReachAtTheirCentreAreListed) {
    SceneObject& canvas = MakeCanvas();
    MakeButton(canvas, "Open", {0, 0}, {100, 50});
    Button& withIcon = MakeButton(canvas, "WithIcon", {200, 0}, {100, 50});
    MakeImage(withIcon.Owner(), "Icon", {25, 10}, {50, 30});
    MakeButton(canvas, "Greyed", {400, 0}, {100, 50}).SetInteractable(false);
    MakeButton(canvas, "Hidden", {600, 0}, {100, 50}).Owner().SetActive(false);
    MakeButton(canvas, "Covered", {800, 0}, {100, 50});
    SceneObject& cover = MakeCanvas("Cover", 1);
    MakeImage(cover, "Sheet", {790, 0}, {200, 60});
    Step();
    const auto shown = ui->ShownControls();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Open", "WithIcon", "Greyed (greyed)"}));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].screen, (Rect{200, 0, 100, 50}));
}

}  // namespace
}  // namespace hb::test
