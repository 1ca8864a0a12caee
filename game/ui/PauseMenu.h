#pragma once
// The in-level pause overlay: it opens when the level's HUD enters its Paused state (or,
// in a level without a HUD, on the back key or a pause control) and offers a return to the
// level map and a retry, each behind a second, confirming press.
//
// The confirming controls (`levelSelectConfirmButton`, `restartConfirmButton`) are wired
// in the scene to ConfirmLevelSelect / ConfirmRestart here, and after that to what they
// do (a SceneLoader's LoadScene or RestartCurrentScene). Only the confirming press ends
// the run; the first press and the cancelling second press leave it going.
//
// Without a HUD the menu pauses the game itself: the time scale is 0 while it is open.
#include "engine/base/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/PauseHud.h"

namespace hb {

class PauseMenu : public Component {
public:
    enum class State : int32_t { Open = 0, LevelSelectPressed = 1, RestartPressed = 2, Closed = 3 };

    Ref<Canvas> pauseMenuCanvas;
    Ref<TextLabel> titleText;
    Ref<TextLabel> descriptionText;
    Ref<Button> levelSelectConfirmButton;
    Ref<Button> restartConfirmButton;
    Ref<Button> levelSelectButton;
    Ref<Button> restartButton;
    Ref<Image> topPanel;
    Color topPanelDisabledColor = Color::White();

    void Pause();
    void Unpause();
    void OpenPauseMenu();
    void ClosePauseMenu();
    void LevelSelectPressed();
    void RestartPressed();
    // The confirming presses: end the run and let the game run again before the scene
    // changes.
    void ConfirmLevelSelect();
    void ConfirmRestart();

    [[nodiscard]] State state() const noexcept { return m_State; }
    [[nodiscard]] bool IsOpen() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnHudStateChanged(HudState previous, HudState current);
    void PressFirst(bool levelSelect);
    void EndRun();
    void Toggle();
    void HoldTime(bool paused);

    State m_State = State::Closed;
    bool m_MenuChangedThisFrame = false;
    bool m_HoldsTime = false;
    Ref<Object> m_SubscribedHud;
    EventToken m_HudToken = 0;
};

}  // namespace hb
