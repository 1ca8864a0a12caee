// The moment after an end, in every mode that pauses: once a run is over (a level won or
// lost, the race's lap finished, a battle ended) the back key, the pause control and the
// menu's resume change nothing; the run stays over and the pause menu stays shut.
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "game/battle/hud/GameUI.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/RaceFinish.h"
#include "game/ui/PauseHud.h"
#include "game/ui/PauseMenu.h"
#include "tests/game/levels/LevelSceneFixture.h"
#include "tests/support/CaseName.h"

namespace hb::test {
namespace {

struct EndCase {
    const char* name;
    const char* scene;
    // Ends the run as the scene's own wiring does.
    std::function<void(Engine&)> end;
    bool hasSession;
};
std::ostream& operator<<(std::ostream& out, const EndCase& c) { return out << c.name; }

class PauseAfterTheEndTest : public LevelSceneFixture, public ::testing::WithParamInterface<EndCase> {
protected:
    PauseAfterTheEndTest() { InstallNavigation(engine); }

    void ExpectStillOver(const char* after) {
        SCOPED_TRACE(after);
        PauseMenu* menu = engine.FindComponent<PauseMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->IsOpen());
        ASSERT_NE(PauseHud::Current(), nullptr);
        EXPECT_EQ(PauseHud::Current()->state(), HudState::GameOver);
        if (GetParam().hasSession) {
            ASSERT_NE(PlaySessionManager::Instance(), nullptr);
            EXPECT_EQ(PlaySessionManager::Instance()->GameState(), GameState::GameOver);
        }
    }
};

TEST_P(PauseAfterTheEndTest, NothingPausesOrResumesARunThatIsOver) {
    Open(GetParam().scene);
    Frames(2);
    GetParam().end(engine);
    Frames(2);
    ExpectStillOver("the end");

    Send({{"key", "Escape"}});
    Frames(2);
    ExpectStillOver("the back key");

    PauseMenu* menu = engine.FindComponent<PauseMenu>();
    menu->Pause();
    Frames(2);
    ExpectStillOver("the pause control");

    menu->Unpause();
    Frames(2);
    ExpectStillOver("the menu's resume");
    Send({{"key", "Escape"}});
    Frames(2);
    ExpectStillOver("the back key again");
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, PauseAfterTheEndTest,
    ::testing::Values(EndCase{"LevelWon", "Level01", [](Engine&) { LevelManagerNew::instance()->Win(); }, true},
                      EndCase{"TunnelLost", "Tunnel", [](Engine&) { LevelManagerNew::instance()->Lose(); }, true},
                      EndCase{"RaceFinished", "HorseRace",
                              [](Engine& e) { e.FindComponent<RaceFinish>()->Finish(); }, true},
                      EndCase{"BattleOver", "Battle01", [](Engine&) { GameUI::instance()->GameOver(); }, false}),
    CaseName());

}  // namespace
}  // namespace hb::test
