// The small widgets of menu pages: the moving panel, pop-up panels, turning and timed
// effects, named clips, and the link tiles.
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Transform.h"
#include "engine/display/Screen.h"
#include "engine/services/Application.h"
#include "engine/services/Links.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/ExitButton.h"
#include "game/ui/IntervalParticleSystemPlayer.h"
#include "game/ui/Modal.h"
#include "game/ui/MovingCanvas.h"
#include "game/ui/OtherGames.h"
#include "game/ui/PlayAnimation.h"
#include "game/ui/Rotator.h"
#include "game/ui/SocialNetworksButton.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

// Builds each widget on a bare canvas or object, drives it by a direct call or by stepping frames,
// and reads the result from the object it controls. Links go to a recorder in place of the
// system's opener, so a test can compare exactly what was opened. That opener and the quit request
// are shared by the whole process, which is why tear-down puts both back. Widgets that read their
// fields on activation are filled while their object is inactive.
class MenuWidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        // The recorder holds a pointer to this fixture, so it must not outlive the test. Returning
        // true reports the link as opened.
        Links::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Links::SetOpener({});
        Application::ResetQuitRequest();
        UiFixture::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(MenuWidgetsTest, AMovedPanelStaysOnScreen) {
    SceneObject& canvas = MakeCanvas("Confirm");
    SceneObject& panel = MakeImage(canvas, "Panel", {0, 0}, {100, 60});
    MovingCanvas& moving = canvas.AddComponent<MovingCanvas>();
    EXPECT_FALSE(moving.canvasEnabled());  // switched off when created
    moving.setCanvasEnabled(true);
    moving.content = panel.GetComponent<UiRect>();
    moving.content->pivot = {0.5f, 0.5f};  // the panel's point is its centre
    Step();
    struct Case {
        Vector3 point;
        Vector2 centre;
    };
    const float w = static_cast<float>(Screen::Width());
    // The panel is 100 by 60, so its centre has to stay 50 from the sides and 30 from the top and
    // bottom. A point at x 0 therefore gives a centre at 50, and a point at y 5 gives one at 30.
    for (Case c : {Case{{640, 360, 0}, {640, 360}}, Case{{0, 360, 0}, {50, 360}}, Case{{w - 60, 360, 0}, {w - 50, 360}},
                   Case{{640, 5, 0}, {640, 30}}}) {
        SCOPED_TRACE(c.point.x);
        moving.TryMove(c.point);
        Step();
        const Rect r = panel.GetComponent<UiRect>()->ScreenRect();
        EXPECT_FLOAT_EQ(r.x + r.width / 2, c.centre.x);
        EXPECT_FLOAT_EQ(r.y + r.height / 2, c.centre.y);
    }
}

TEST_F(MenuWidgetsTest, APopUpTakesInputOnlyWhileShown) {
    SceneObject& o = Create("Popup");
    CanvasGroup& group = o.AddComponent<CanvasGroup>();
    Modal& modal = o.AddComponent<Modal>();
    // The object starts active, so closing it first shows that both the object and its group are
    // switched off before Show turns them on again.
    modal.CloseModal();
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_FALSE(group.interactable);
    modal.Show();
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_TRUE(group.interactable);
}

TEST_F(MenuWidgetsTest, TheRotatorTurnsByItsSpeedEveryFrame) {
    SceneObject& o = Create("Coin");
    o.AddComponent<Rotator>().rotationSpeed = {0, 3, 0};
    // The speed is in degrees per frame, not per second: ten frames at 3 make 30.
    Step(10);
    EXPECT_NEAR(o.GetTransform().LocalEulerAngles().y, 30, 1e-3);
}

TEST_F(MenuWidgetsTest, IntervalPlayerPlaysAgainEachIntervalOfRealTime) {
    SceneObject& o = Create("Sparkles");
    ParticleSystem& particles = o.AddComponent<ParticleSystem>();
    particles.playOnEnable = false;
    particles.loop = false;
    // Makes sure the effect is idle before the player is attached, so that playing later can only
    // come from the player.
    particles.Stop();
    auto& player = o.AddComponent<IntervalParticleSystemPlayer>();
    player.particleSystemToPlay = &particles;
    player.interval = 0.5f;
    Step(10);  // 0.2 s
    EXPECT_FALSE(particles.IsPlaying());
    // Twenty more frames of 0.02 s bring the total to 0.6 s, past the interval of 0.5 s, where the
    // first ten had reached only 0.2 s.
    Step(20);
    EXPECT_TRUE(particles.IsPlaying());
}

TEST_F(MenuWidgetsTest, PlayAnimationPlaysTheNamedClipOfItsObject) {
    SceneObject& o = Create("Camera");
    AnimationPlayer& animation = o.AddComponent<AnimationPlayer>();
    // With automatic play off, a playing clip can only be the result of the call to Play.
    animation.playAutomatically = false;
    animation.clips.push_back(LegacyClip{"Enter", 1, WrapMode::Once, {}, {}});
    PlayAnimation& play = o.AddComponent<PlayAnimation>();
    Step();
    play.Play("Enter");
    EXPECT_TRUE(animation.IsPlaying("Enter"));
}

TEST_F(MenuWidgetsTest, LinkTilesShowTheirNameAndOpenTheirLinks) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& tile = MakeImage(canvas, "Tile", {0, 0}, {100, 100});
    TextLabel& caption = Create("Caption", &tile).AddComponent<TextLabel>();
    // The tile is inactive while its fields are set, so the name is already there when activation
    // lets the widget fill the caption below it.
    tile.SetActive(false);
    OtherGames& other = tile.AddComponent<OtherGames>();
    other.GameName = "Meadow Builder";
    other.GameUrlAndroid = "https://games.example.org/meadow";
    other.GameUrlIOS = "https://ios.example.org/meadow";
    SocialNetworksButton& social = tile.AddComponent<SocialNetworksButton>();
    social.LinkOfTheSocialMedia = "javascript:alert(1)";
    tile.SetActive(true);
    Step();
    EXPECT_EQ(caption.text, "Meadow Builder");
    other.OpenGameUrl();
    social.OnClickOpenSocialNetwork();
    // Comparing the whole list checks two things: the tile opens its Android address and not the
    // iOS one, and a link with a javascript scheme never reaches the opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://games.example.org/meadow"}));
}

TEST_F(MenuWidgetsTest, TheExitButtonHidesItselfInPlayAndQuitsWhenClicked) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& o = Create("Exit", &canvas);
    ExitButton& exit = o.AddComponent<ExitButton>();
    // Adding the component is enough to hide the object; no frame has to pass.
    EXPECT_FALSE(o.ActiveSelf());
    // Called directly, as a hidden button cannot be clicked. It only raises a request, so the test
    // process goes on.
    exit.Quit();
    EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
}  // namespace hb::test
