#pragma once
// What a replay of a battle shows over the HUD: the label "Replay", a speed control that
// cycles 1×, 2× and 4× (recorded frames run per frame shown) and a way out to the menu.
// Only the person's own devices work them (the input system's device state; the battle
// reads the recording): a click or tap on a control, Tab for the speed, Escape to leave.
// None of its graphics takes the pointer, so a recorded press lands where it landed.
//
// When the replay's last frame ends the bar puts itself away as the recorded battle had
// it (hidden, at 1×) before the state is hashed, and logs whether the replay ended in the
// recorded state.
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class Canvas;
class TextLabel;
class UiRect;
struct ReplayResult;

class ReplayBar : public Component {
public:
    Ref<Canvas> replayCanvas;   // off unless replaying
    Ref<UiRect> speedButton;
    Ref<TextLabel> speedText;
    std::string speedFormat = "{0}×";  // {0} the recorded frames per frame shown
    Ref<UiRect> leaveButton;
    std::string leaveSceneName = "MainMenu";

    // The next speed of 1×, 2×, 4×, after 4× 1× again.
    void CycleSpeed();
    // Ends the replay and goes to `leaveSceneName`.
    void Leave();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool shown);
    void ShowSpeed(int speed);
    void ReplayEnding();
    void ReplayEnded(const ReplayResult& result);
    void Unsubscribe();
    // Pressed this frame by the person: the left button or a finger going down in `rect`.
    [[nodiscard]] static bool PressedOn(const UiRect* rect);

    bool m_Subscribed = false;
};

}  // namespace hb
