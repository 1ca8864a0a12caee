// A double click on the real "MainMenu" acts once: the first click opens a page, and the
// second, landing on whatever that page has under the pointer, is swallowed while the page
// opens. A person double-clicking Play sees the game-mode page, not a battle loading; a
// locked horse card double-clicked is unlocked, not also chosen.
#include <gtest/gtest.h>

#include "tests/game/ui/MenuFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

struct DoubleClickCase {
    const char* name;
    const char* page;    // where the double click happens: "Title" or "Horses"
    const char* widget;  // what is double-clicked
    bool opensStable;    // the page the first click opens is the stable
};
std::ostream& operator<<(std::ostream& out, const DoubleClickCase& c) { return out << c.name; }

class DoubleClickTest : public MenuFixture, public ::testing::WithParamInterface<DoubleClickCase> {
protected:
    void SetUp() override {
        Open();
        Step(30);
    }
    // Two clicks at the widget's centre 0.12 s apart, as a quick double click.
    void DoubleClick(const std::string& widget) {
        const std::optional<Rect> rect = ui->FindWidgetRect(widget);
        ASSERT_TRUE(rect.has_value()) << widget;
        const Vector2 p = rect->Center();
        const std::string at = std::to_string(p.x) + ", " + std::to_string(p.y);
        const int64_t frame = script->FrameNumber();
        Script("[{\"frame\": " + std::to_string(frame + 1) + ", \"mouseClick\": [" + at + "]}, {\"frame\": " +
               std::to_string(frame + 7) + ", \"mouseClick\": [" + at + "]}]");
        Step(40);
    }
};

TEST_P(DoubleClickTest, ActsOnlyOnThePageThatWasShownWhenItBegan) {
    const DoubleClickCase& c = GetParam();
    if (std::string(c.page) == "Horses") {
        Manager().AddCurrency(1500);
        Click("Title/Buttons/Horses", 30);
        ASSERT_TRUE(IsCurrent(menu->playerSelectMenu.Get()));
    }
    const int depth = menu->StackDepth();
    DoubleClick(c.widget);
    EXPECT_EQ(menu->StackDepth(), depth + 1) << "the first click opens one page, the second none";
    EXPECT_FALSE(Shows(menu->loadingMenu));
    EXPECT_EQ(Shows(menu->HorseSelection), c.opensStable);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, DoubleClickTest,
                         ::testing::Values(DoubleClickCase{"PlayOpensOnlyTheModes", "Title", "Title/Buttons/Play", false},
                                           DoubleClickCase{"ALockedHorseIsOnlyUnlocked", "Horses",
                                                           "Horses/Row/PlayerLockedButton", false},
                                           // The stable's own buttons lie under the title's.
                                           DoubleClickCase{"StableOpensOnlyTheStable", "Title", "Title/Buttons/Stable", true},
                                           DoubleClickCase{"OptionsOpensOnlyTheOptions", "Title", "Title/Buttons/Options", false}),
                         CaseName());

TEST_F(DoubleClickTest, TheModesPageTakesAClickOnceItHasOpened) {
    DoubleClick("Title/Buttons/Play");
    ASSERT_TRUE(IsCurrent(menu->modeSelectionUi.Get()));
    Click("Modes/Cards/Campaign");
    EXPECT_TRUE(IsCurrent(menu->levelSelectMenu.Get()));
}

}  // namespace
}  // namespace hb::test
