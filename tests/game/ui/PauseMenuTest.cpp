// The pause overlay of a level: opened by the HUD's Paused state, or by the back key in a
// level without a HUD; the two-press confirmations, and the run ended only on the
// confirming press.
#include "game/ui/PauseMenu.h"

#include <gtest/gtest.h>

#include "engine/riding/RiderInput.h"
#include "engine/scene/Time.h"
#include "engine/content/Content.h"
#include "game/ui/TemplateCopies.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/game/ui/MenuFixture.h"

namespace hb::test {
namespace {

class FakeHud : public Component, public IPauseHud {
public:
    HudState current = HudState::Normal;
    Event<HudState, HudState> changed;
    [[nodiscard]] HudState state() const override { return current; }
    void SetState(HudState newState) override {
        const HudState old = current;
        // The new state is set before the event is raised, so a listener that asks for the state
        // gets the new one.
        current = newState;
        changed.Raise(old, newState);
    }
    Event<HudState, HudState>& stateChanged() override { return changed; }
};

class FakeSession : public Component, public IRunSession {
public:
    int gameOvers = 0;
    // Counts instead of ending anything, so a test can tell no call from one call and from a
    // repeated one.
    void GameOver() override { ++gameOvers; }
};

class PauseMenuTest : public UiFixture {
protected:
    void SetUp() override {
        session = &Create("Session").AddComponent<FakeSession>();
        RunSession::Register(session);
    }
    // The registrations hold plain pointers to components of this test's scene, so they are
    // withdrawn before the base fixture tears down. A test that ends while paused would otherwise
    // leave the next one with time standing still.
    void TearDown() override {
        RunSession::Unregister(session);
        PauseHud::Unregister(hud);
        Time::SetTimeScale(1);
        UiFixture::TearDown();
    }
    // Returns the menu closed and ready to use. A test that wants a HUD registers it before
    // calling this, so that it is there when the menu is created.
    PauseMenu& Build() {
        SceneObject& canvas = MakeCanvas("Pause");
        levelSelect = &MakeButton(canvas, "Map", {100, 100}, {100, 50});
        restart = &MakeButton(canvas, "Retry", {300, 100}, {100, 50});
        levelConfirm = &MakeButton(canvas, "MapConfirm", {100, 200}, {100, 50});
        restartConfirm = &MakeButton(canvas, "RetryConfirm", {300, 200}, {100, 50});
        // Both confirmations start hidden, so one that is active later was brought up by a press.
        levelConfirm->Owner().SetActive(false);
        restartConfirm->Owner().SetActive(false);
        panel = MakeImage(canvas, "Top", {0, 600}, {1280, 100}).GetComponent<Image>();
        // As a scene builds it: the fields are set before the creation step runs.
        SceneObject& o = Create("PauseMenu");
        o.SetActive(false);
        PauseMenu& menu = o.AddComponent<PauseMenu>();
        menu.pauseMenuCanvas = canvas.GetComponent<Canvas>();
        menu.levelSelectButton = levelSelect;
        menu.restartButton = restart;
        menu.levelSelectConfirmButton = levelConfirm;
        menu.restartConfirmButton = restartConfirm;
        menu.topPanel = panel;
        menu.topPanelDisabledColor = Color{0.5f, 0.5f, 0.5f, 1};
        o.SetActive(true);
        return menu;
    }
    FakeSession* session = nullptr;
    FakeHud* hud = nullptr;
    Button* levelSelect = nullptr;
    Button* restart = nullptr;
    Button* levelConfirm = nullptr;
    Button* restartConfirm = nullptr;
    Image* panel = nullptr;
};

TEST_F(PauseMenuTest, WithoutAHudTheBackKeyOpensAndClosesItAndHoldsTheGame) {
    PauseMenu& menu = Build();
    Step();
    EXPECT_FALSE(menu.IsOpen());
    Script(R"([{"frame": 1, "key": "Escape"}, {"frame": 4, "key": "Escape"}])");
    // Two frames end between the two scripted keys: the menu has taken the first and not yet the
    // second.
    Step(2);
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(menu.state(), PauseMenu::State::Open);  // outside the catalogue, still usable
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(RiderInput::IsBlocked());
    Step(3);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(menu.state(), PauseMenu::State::Closed);
    // Closing has to give back both things that opening took, the running clock and the rider's
    // input.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(RiderInput::IsBlocked());
}

TEST_F(PauseMenuTest, TheHudsPausedStateOpensItUsableAndTheSameFramesBackKeyIsIgnored) {
    hud = &Create("Hud").AddComponent<FakeHud>();
    PauseHud::Register(hud);
    PauseMenu& menu = Build();
    Step();
    hud->SetState(HudState::Paused);
    EXPECT_TRUE(menu.IsOpen());
    // Outside the catalogue (the tunnel) its buttons ask as anywhere else.
    EXPECT_EQ(menu.state(), PauseMenu::State::Open);
    menu.LevelSelectPressed();
    EXPECT_TRUE(levelConfirm->Owner().ActiveSelf());
    // The second press withdraws the question, so the back key below meets a plain open menu.
    menu.LevelSelectPressed();
    // The HUD was paused between frames, so the next frame still counts as the one that opened the
    // menu and its key is ignored. The key two frames later closes it by setting the HUD back to
    // Normal.
    Script(R"([{"frame": 1, "key": "Escape"}, {"frame": 3, "key": "Escape"}])");
    Step();
    EXPECT_EQ(hud->current, HudState::Paused);  // the frame it opened keeps it open
    Step(2);
    EXPECT_EQ(hud->current, HudState::Normal);
    EXPECT_FALSE(menu.IsOpen());
}

TEST_F(PauseMenuTest, FirstPressAsksSecondPressCancelsAndOnlyTheConfirmationEndsTheRun) {
    PauseMenu& menu = Build();
    Step();
    menu.Pause();
    menu.LevelSelectPressed();
    EXPECT_EQ(menu.state(), PauseMenu::State::LevelSelectPressed);
    EXPECT_TRUE(levelConfirm->Owner().ActiveSelf());
    // While one question is open the other button is disabled and the panel tinted, so two
    // confirmations cannot be up together. Cancelling undoes both.
    EXPECT_FALSE(restart->IsInteractable());
    EXPECT_EQ(panel->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    menu.LevelSelectPressed();
    EXPECT_EQ(menu.state(), PauseMenu::State::Open);
    EXPECT_FALSE(levelConfirm->Owner().ActiveSelf());
    EXPECT_TRUE(restart->IsInteractable());
    EXPECT_EQ(panel->color, Color::White());
    // Asking and cancelling must leave the run alone; the count rises only at the confirming call
    // further down.
    EXPECT_EQ(session->gameOvers, 0);
    menu.RestartPressed();
    EXPECT_TRUE(restartConfirm->Owner().ActiveSelf());
    EXPECT_FALSE(levelSelect->IsInteractable());
    menu.ConfirmRestart();
    EXPECT_EQ(session->gameOvers, 1);
    // Ending the run from the pause menu also lets time run again, or the restarted level would
    // stand still.
    EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
}  // namespace hb::test

namespace hb::test {
namespace {

// The authored overlay a level scene carries, copied in as a level would.
class PauseMenuTemplateTest : public MenuFixture {};

// Open is not called here, so the fixture's menu pointer stays null and only helpers that do not
// use it, such as Click and Key, may be called.
TEST_F(PauseMenuTemplateTest, TheLevelOverlayPausesOnTheBackKeyAndItsConfirmedMapButtonLoadsTheMap) {
    // An empty scene gives the overlay a level without a HUD, so the menu itself handles the back
    // key.
    engine.Scenes().RegisterScene("Course", [](Scene&) {});
    engine.Scenes().LoadSceneImmediately("Course");
    SceneObject& host = Create("Overlays");
    // Kept inactive until the template is listed, because the copies are made when the host is
    // activated.
    host.SetActive(false);
    host.AddComponent<TemplateCopies>().templates.emplace_back(&CurrentContent().LoadTemplate("templates/ui/PauseMenu.json"));
    host.SetActive(true);
    auto* pause = engine.FindComponent<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    Step();
    EXPECT_FALSE(pause->IsOpen());
    Click("PauseControl/PauseButton");
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_EQ(Time::TimeScale(), 0);
    // Clicks and frames still work at time scale 0; otherwise a paused game could not be resumed.
    Click("Overlay/Panel/Resume");
    EXPECT_FALSE(pause->IsOpen());
    Key("Escape");
    ASSERT_TRUE(pause->IsOpen());
    Click("Overlay/Panel/Map");
    EXPECT_EQ(pause->state(), PauseMenu::State::LevelSelectPressed);
    Click("Overlay/Panel/MapConfirm");
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "LevelSelect");
    // The scale outlives the level scene, so the map would open with time held if the confirmed
    // press did not restore it.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace hb::test
