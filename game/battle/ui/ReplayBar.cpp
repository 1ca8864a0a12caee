/*
 * Decides at scene start whether a replay is running; if not, the canvas is hidden and OnFrame
 * returns at once. During a replay it polls the real devices each frame for leaving or changing
 * speed and acts on the replay system directly. The system's two closing events first hide the
 * bar, then log the hash comparison. m_Subscribed doubles as the mark that the bar is at work, so
 * dropping the subscriptions ends its input handling too.
 */
#include "game/battle/ui/ReplayBar.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/content/StateHash.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/replay/ReplaySystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/battle/ui/BattleReplay.h"

namespace hb {

HB_REGISTER(ReplayBar) {
    type.Base<Component>();
    type.Field("replayCanvas", &ReplayBar::replayCanvas);
    type.Field("speedButton", &ReplayBar::speedButton);
    type.Field("speedText", &ReplayBar::speedText);
    type.Field("speedFormat", &ReplayBar::speedFormat);
    type.Field("leaveButton", &ReplayBar::leaveButton);
    type.Field("leaveSceneName", &ReplayBar::leaveSceneName);
    type.Method("CycleSpeed", &ReplayBar::CycleSpeed);
    type.Method("Leave", &ReplayBar::Leave);
}

void ReplayBar::OnStart() {
    ReplaySystem* replay = BattleReplaySystem();
    const bool replaying = replay && replay->IsReplaying();
    Show(replaying);
    if (!replaying || m_Subscribed) return;
    replay->replayEnding.Subscribe(this, &ReplayBar::ReplayEnding);
    replay->replayEnded.Subscribe(this, &ReplayBar::ReplayEnded);
    m_Subscribed = true;
    ShowSpeed(replay->Speed());
}

// Reached from ReplayEnded, Leave, OnDisable and OnDestroy, possibly more than once for one
// replay; the flag lets only the first call act.
void ReplayBar::Unsubscribe() {
    if (!m_Subscribed) return;
    m_Subscribed = false;
    if (ReplaySystem* replay = BattleReplaySystem()) {
        replay->replayEnding.Unsubscribe(this, &ReplayBar::ReplayEnding);
        replay->replayEnded.Unsubscribe(this, &ReplayBar::ReplayEnded);
    }
}

void ReplayBar::OnDisable() { Unsubscribe(); }
void ReplayBar::OnDestroy() { Unsubscribe(); }

void ReplayBar::Show(bool shown) {
    if (Canvas* canvas = replayCanvas.Get()) canvas->SetEnabled(shown);
}

void ReplayBar::ShowSpeed(int speed) {
    TextLabel* label = speedText.Get();
    if (!label) return;
    std::string text = speedFormat;
    // The 3 is the length of "{0}". Only the first mark is filled, and a format without one is
    // shown unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(speed));
    label->text = text;
}

bool ReplayBar::PressedOn(const UiRect* rect) {
    const auto* input = Engine::Current().GetSystem<InputSystem>();
    if (!rect || !input || !rect->IsActiveAndEnabled()) return false;
    const InputState& devices = input->DeviceState();
    if (devices.MouseButtonDown(0) && rect->ContainsScreenPoint(devices.MousePosition())) return true;
    // Only the Began phase counts; a finger held down would otherwise cycle the speed on each
    // frame.
    for (const Touch& touch : devices.Touches())
        if (touch.phase == TouchPhase::Began && rect->ContainsScreenPoint(touch.position)) return true;
    return false;
}

void ReplayBar::OnFrame() {
    ReplaySystem* replay = BattleReplaySystem();
    if (!m_Subscribed || !replay || !replay->IsReplaying()) return;
    const auto* input = Engine::Current().GetSystem<InputSystem>();
    if (!input) return;
    const InputState& devices = input->DeviceState();
    // Leaving wins over a speed press in the same frame, and the return keeps CycleSpeed off a
    // replay just stopped.
    if (devices.KeyDown(Key::Escape) || PressedOn(leaveButton.Get())) {
        Leave();
        return;
    }
    if (devices.KeyDown(Key::Tab) || PressedOn(speedButton.Get())) CycleSpeed();
}

void ReplayBar::CycleSpeed() {
    ReplaySystem* replay = BattleReplaySystem();
    if (!replay || !replay->IsReplaying()) return;
    // Doubling runs 1, 2, 4, and anything from 4 up falls back to 1. The label is then filled from
    // the system's own Speed(), not from this value.
    const int speed = replay->Speed() >= 4 ? 1 : replay->Speed() * 2;
    replay->SetSpeed(speed);
    ShowSpeed(replay->Speed());
}

void ReplayBar::Leave() {
    // The replay is stopped before the load, so the next scene does not start under it.
    if (ReplaySystem* replay = BattleReplaySystem()) replay->StopReplay();
    Unsubscribe();
    Show(false);
    Engine::Current().Scenes().LoadScene(leaveSceneName);
}

void ReplayBar::ReplayEnding() {
    Show(false);
    // Resets only the label; the replay system's own speed is not touched here.
    ShowSpeed(1);
}

void ReplayBar::ReplayEnded(const ReplayResult& result) {
    Unsubscribe();
    if (result.Matches()) {
        Log::Info("[BATTLE] Replay ended: state hash matches");
    } else {
        Log::Warning("[BATTLE] Replay ended: state hash {} differs from the recorded {}", FormatStateHash(result.stateHash),
                     FormatStateHash(result.recordedHash));
    }
}

}  // namespace hb
