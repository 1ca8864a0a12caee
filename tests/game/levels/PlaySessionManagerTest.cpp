// The long-lived run manager: one instance kept across scenes, its state changes and the
// count of finished runs.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Screen.h"
#include "game/levels/PlaySessionManager.h"
#include "game/ui/PauseHud.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Creates session managers directly or through a scene and follows their state, the run count and
// the scene loads they cause. The fixture subscribes to the static state event and logs each
// change as a pair, so a test can compare the whole history and not just the final state. Make
// builds a configured manager, and Step advances the frames on which delayed starts, removals and
// restarts depend.
class PlaySessionManagerTest : public EngineFixture {
protected:
    PlaySessionManagerTest() {
        PlaySessionManager::ResetStatics();
        // The event passes the new state first; the pair stores the old one first, so an entry
        // reads as "from, to".
        token = PlaySessionManager::GameStateChanged.Subscribe(
            [this](GameState now, GameState was) { changes.emplace_back(was, now); });
        engine.Scenes().RegisterScene("Other", [](Scene&) {});
    }
    ~PlaySessionManagerTest() override {
        // The event is static and outlives the fixture. A handler left behind would write to a
        // destroyed `changes` in a later test.
        PlaySessionManager::GameStateChanged.Unsubscribe(token);
        Screen::Reset();
    }
    PlaySessionManager& Make(int32_t frameRate = 30) {
        SceneObject& o = Create("Session");
        // Off until the frame rate is set, so the manager wakes with the value the test asked for.
        o.SetActive(false);
        auto& session = o.AddComponent<PlaySessionManager>();
        session.targetFrameRate = frameRate;
        o.SetActive(true);
        return session;
    }

    EventToken token = 0;
    std::vector<std::pair<GameState, GameState>> changes;  // old, new
};

TEST_F(PlaySessionManagerTest, TheFirstIsKeptAcrossScenesAndALaterOneRemovesItself) {
    PlaySessionManager& first = Make(60);
    // The second one asks for the default 30. The target of 60 checked below shows that it left
    // the first one's setting alone.
    Make();
    Step(2);
    EXPECT_EQ(PlaySessionManager::Instance(), &first);
    EXPECT_EQ(engine.FindComponents<PlaySessionManager>().size(), 1u);
    EXPECT_EQ(RunSession::Current(), &first);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    engine.Scenes().LoadScene("Other");
    Step(2);
    EXPECT_EQ(PlaySessionManager::Instance(), &first);
}

TEST_F(PlaySessionManagerTest, StartingARunBecomesPlayingAtTheEndOfTheFrame) {
    PlaySessionManager& session = Make();
    Step();
    EXPECT_EQ(session.GameState(), GameState::Prepare);
    bool sawPlayingInFrame = false;
    session.DelayStartGame();
    // Read in the same frame as the call: the state must still be Prepare until the next Step has
    // run.
    sawPlayingInFrame = session.GameState() == GameState::Playing;
    Step();
    EXPECT_FALSE(sawPlayingInFrame);
    EXPECT_EQ(session.GameState(), GameState::Playing);
    EXPECT_EQ(changes, (std::vector<std::pair<GameState, GameState>>{{GameState::Prepare, GameState::Playing}}));
}

// The second call raises the count to 2 but logs no second change, since the state was GameOver
// already.
TEST_F(PlaySessionManagerTest, EveryGameOverCountsEvenWhenTheRunHadAlreadyEnded) {
    PlaySessionManager& session = Make();
    Step();
    session.GameOver();
    session.GameOver();
    EXPECT_EQ(PlaySessionManager::GameCount(), 2);
    EXPECT_EQ(changes, (std::vector<std::pair<GameState, GameState>>{{GameState::Prepare, GameState::GameOver}}));
}

TEST_F(PlaySessionManagerTest, ARestartReloadsTheActiveSceneAfterItsDelay) {
    // The level brings a manager of its own, so a reload creates a second one beside the one that
    // was kept.
    engine.Scenes().RegisterScene("Level", [](Scene& scene) { scene.CreateObject("Session").AddComponent<PlaySessionManager>(); });
    engine.Scenes().LoadSceneImmediately("Level");
    Step();
    PlaySessionManager* session = PlaySessionManager::Instance();
    ASSERT_NE(session, nullptr);
    int loads = 0;
    const EventToken counting = engine.Scenes().sceneLoaded.Subscribe([&loads](Scene&) { ++loads; });
    session->RestartGame(0.5f);
    EXPECT_TRUE(PlaySessionManager::isRestart);
    Step(20);  // 0.4 s
    EXPECT_EQ(loads, 0);
    // Ten more frames make 0.6 s in all, past the delay of 0.5 s.
    Step(10);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Level");
    EXPECT_EQ(PlaySessionManager::Instance(), session);
    // The handler refers to the local `loads`, so it is removed before the test returns.
    engine.Scenes().sceneLoaded.Unsubscribe(counting);
    // The kept manager reloaded the level; the level's own copy removed itself.
    EXPECT_EQ(engine.FindComponents<PlaySessionManager>().size(), 1u);
}

}  // namespace
}  // namespace hb::test
