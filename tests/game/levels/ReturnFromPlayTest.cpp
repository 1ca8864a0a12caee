// Leaving play through the pause menu's "Level map", as a person does it: a mode started
// from the game-mode page returns there; a checkpoint level started from the campaign's
// map returns to that map (the level map's own scene), with the game-mode page beneath it.
#include <gtest/gtest.h>

#include "game/ui/LevelSelectButton.h"
#include "game/ui/TowerDefenseMainMenu.h"
#include "tests/game/levels/LevelSceneFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

struct ReturnCase {
    const char* name;
    std::vector<std::string> clicks;  // from the title page to the mode's start
    const char* scene;                // the scene that starts
    const char* page;                 // the page the menu shows on return
    const char* menuScene;            // the scene it shows it in
};
std::ostream& operator<<(std::ostream& out, const ReturnCase& c) { return out << c.name; }

class ReturnFromPlayTest : public LevelSceneFixture, public ::testing::WithParamInterface<ReturnCase> {
protected:
    // Each page or pop-up opens before the next click, as a person waits for it.
    void Click(const std::string& widget) {
        Send({{"click", widget}});
        Frames(30);
    }
    // Loads run on a worker thread: each frame waits for it.
    void WaitForScene(const std::string& scene) {
        for (int i = 0; i < 600 && engine.Scenes().ActiveSceneName() != scene; ++i) {
            Frames(1);
            engine.Scenes().WaitForBackgroundWork();
        }
        ASSERT_EQ(engine.Scenes().ActiveSceneName(), scene);
        Frames(30);
    }
    [[nodiscard]] std::string FirstLevelCard() {
        for (LevelSelectButton* button : engine.FindComponents<LevelSelectButton>())
            if (button->Item() && button->Item()->id == "meadow") return button->Owner().name;
        return "no first level";
    }
    [[nodiscard]] std::vector<std::string> Pages() {
        std::vector<std::string> names;
        TowerDefenseMainMenu* menu = engine.FindComponent<TowerDefenseMainMenu>();
        if (!menu) return names;
        // The page on top and, after a back, the one beneath it.
        if (auto* page = dynamic_cast<Component*>(menu->CurrentPage())) names.push_back(page->Owner().name);
        menu->Back();
        if (auto* page = dynamic_cast<Component*>(menu->CurrentPage())) names.push_back(page->Owner().name);
        return names;
    }
};

TEST_P(ReturnFromPlayTest, TheLevelMapControlReturnsToThePageTheModeWasStartedFrom) {
    const ReturnCase& c = GetParam();
    Open("MainMenu");
    Frames(30);
    for (const std::string& widget : c.clicks) Click(widget == "first level" ? FirstLevelCard() : widget);
    WaitForScene(c.scene);
    Click("PauseButton");
    Click("Map");
    Click("MapConfirm");
    WaitForScene(c.menuScene);
    const std::vector<std::string> pages = Pages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), c.page);
    EXPECT_EQ(pages.back(), std::string(c.page) == "Modes" ? "Title" : "Modes");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Play, ReturnFromPlayTest,
    ::testing::Values(
        ReturnCase{"Battle", {"Title/Buttons/Play", "Modes/Cards/Battle"}, "Battle01", "Modes", "MainMenu"},
        ReturnCase{"OpenWorld", {"Title/Buttons/Play", "Modes/Cards/OpenWorld"}, "OpenWorld", "Modes", "MainMenu"},
        ReturnCase{"CheckpointLevel", {"Title/Buttons/Play", "Modes/Cards/Campaign", "first level"}, "Level01",
                   "LevelMap", "LevelSelect"}),
    CaseName());

}  // namespace
}  // namespace hb::test
