// The campaign's way in, as a person takes it: from the main menu's Play to the mode
// cards, the level map, and the first level loading and starting its run.

#include <gtest/gtest.h>

#include "game/levels/LevelManagerNew.h"
#include "game/levels/ThingMonitor.h"
#include "game/ui/LevelSelectButton.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace hb::test {
namespace {

class CampaignFromMenuTest : public LevelSceneFixture {
protected:
    void Click(const std::string& widget, int frames = 20) {
        Send({{"click", widget}});
        Frames(frames);
    }
};

TEST_F(CampaignFromMenuTest, PlayCampaignAndTheFirstLevelOfTheMapStartsTheLevel) {
    Open("MainMenu");
    Frames(30);
    Click("Title/Buttons/Play");
    Click("Modes/Cards/Campaign", 60);
    LevelSelectButton* first = nullptr;
    for (LevelSelectButton* button : engine.FindComponents<LevelSelectButton>())
        if (button->Item() && button->Item()->id == "meadow") first = button;
    ASSERT_NE(first, nullptr);
    Click(first->Owner().name, 1);
    // The loading page loads the level on a worker thread: each frame waits for it.
    for (int i = 0; i < 600 && engine.Scenes().ActiveSceneName() != "Level01"; ++i) {
        Frames(1);
        engine.Scenes().WaitForBackgroundWork();
    }
    ASSERT_EQ(engine.Scenes().ActiveSceneName(), "Level01");
    Frames(5);
    ASSERT_TRUE(LevelManagerNew::instanceExists());
    EXPECT_EQ(PlaySessionManager::Instance()->GameState(), GameState::Playing);
    ASSERT_NE(HorseRider::Current(), nullptr);
    EXPECT_EQ(PlaySessionManager::Instance()->playerController.Get(), &HorseRider::Current()->Owner());
    EXPECT_EQ(engine.FindComponents<PlaySessionManager>().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
