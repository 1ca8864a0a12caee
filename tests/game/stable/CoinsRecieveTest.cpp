// Coin messages of the quest bus and the level-completion hook.
#include "game/stable/CoinsRecieve.h"

#include <gtest/gtest.h>

#include "game/stable/Complet_Level.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

// Sends coin messages over the quest bus and completes levels, then checks the balance, the stars
// and the log. Each test starts from the opened menu scene, whose listener turns "Get" messages
// into coins. The level tests call the completion hook directly, and its payment depends on which
// scene is active.
class CoinsRecieveTest : public MenuFixture {
protected:
    void SetUp() override {
        Open();
        Step(2);
    }
};

TEST_F(CoinsRecieveTest, CoinMessagesPayOrAreOnlyLogged) {
    struct Case {
        const char* message;
        std::vector<MessageValue> values;
        int32_t paid;
        const char* line;
    };
    // A missing or non-numeric value counts as one coin. "Drop" is logged with a minus sign but
    // takes nothing, and a negative "Get" is raised to 0.
    const std::vector<Case> cases{
        {"Get", {int32_t{25}}, 25, "25 Coins Recieved"},
        {"Get", {}, 1, "1 Coins Recieved"},
        {"Get", {std::string("many")}, 1, "1 Coins Recieved"},
        {"Drop", {int32_t{5}}, 0, "-5 Coins Recieved"},
        {"Get", {int32_t{-3}}, 0, "0 Coins Recieved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        // The balance carries over from case to case, so only the difference is compared.
        const int32_t before = Manager().GetCurrency();
        MessageBus::SendMessage(nullptr, c.message, "Coin", c.values);
        EXPECT_EQ(Manager().GetCurrency() - before, c.paid);
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.line));
    }
    // The log is cleared at the start of each case, so this finds the warning only because the -3
    // case comes last.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, R"([COINS] A "Get" of -3 coins is counted as 0)"));
}

TEST_F(CoinsRecieveTest, TheListenerLeavesTheBusWithTheScene) {
    EXPECT_EQ(MessageBus::ListenerCount("Get", "Coin"), 1);
    engine.Scenes().UnloadAll();
    EXPECT_EQ(MessageBus::ListenerCount("Get", "Coin"), 0);
    EXPECT_EQ(MessageBus::ListenerCount("Drop", "Coin"), 0);
}

TEST_F(CoinsRecieveTest, CompletingALevelRecordsItsStarsAndPaysTenCoinsAStar) {
    engine.Scenes().LoadSceneImmediately("Level01");
    auto& hook = engine.Scenes().ActiveScene()->Roots().front()->AddComponent<Complet_Level>();
    hook.LevelComplete(3);
    EXPECT_EQ(Manager().GetStarsForLevel("meadow"), 3);
    EXPECT_EQ(Manager().GetCurrency(), 30);
    // Five stars are cut to three and pay 3 · 10 again, so a repeated completion is paid in full:
    // 30 + 30 = 60.
    hook.LevelComplete(5);
    EXPECT_EQ(Manager().GetCurrency(), 60);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LEVEL] 5 stars counted as 3"));
    // No stars pay nothing and do not lower the three already recorded.
    hook.LevelComplete(0);
    EXPECT_EQ(Manager().GetStarsForLevel("meadow"), 3);
    EXPECT_EQ(Manager().GetCurrency(), 60);
}

TEST_F(CoinsRecieveTest, CompletingASceneOutsideTheCataloguePaysNothing) {
    auto& hook = Create("Hook").AddComponent<Complet_Level>();
    hook.LevelComplete(3);
    EXPECT_EQ(Manager().GetCurrency(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LEVEL] 'MainMenu' is not a level of the catalogue; nothing is recorded or paid"));
}

}  // namespace
}  // namespace hb::test
