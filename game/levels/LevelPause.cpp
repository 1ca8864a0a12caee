#include "game/levels/LevelPause.h"

#include "engine/content/TypeRegistry.h"

#include <utility>

#include "engine/input/Input.h"
#include "game/ui/BackKey.h"
#include "engine/riding/RiderInput.h"
#include "engine/scene/Time.h"
#include "game/audio/PausedSound.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/PlaySessionManager.h"

namespace hb {

HB_REGISTER(LevelPause) {
    type.Base<Component>();
    type.Field("monitor", &LevelPause::monitor);
    type.Field("paused", &LevelPause::paused);
    type.Field("resumed", &LevelPause::resumed);
    type.Method("Pause", &LevelPause::Pause);
    type.Method("Resume", &LevelPause::Resume);
}

namespace {

// Won, lost, or a run ended another way (the race's finish line ends the run, not the level).
bool LevelIsOver() {
    if (LevelManagerNew::instanceExists() && LevelManagerNew::instance()->isGameOver()) return true;
    const PlaySessionManager* session = PlaySessionManager::Instance();
    return session && session->IsOver();
}

}  // namespace

void LevelPause::OnCreate() { PauseHud::Register(this); }

HudState LevelPause::state() const {
    // Pause outranks the outcome: a level that ends while paused reports Paused until Resume runs,
    // then GameOver.
    if (m_Paused) return HudState::Paused;
    return LevelIsOver() ? HudState::GameOver : HudState::Normal;
}

// GameOver is ignored because it is derived from the level manager and cannot be set from here.
void LevelPause::SetState(HudState newState) {
    if (newState == HudState::Paused) Pause();
    else if (newState == HudState::Normal) Resume();
}

// Call this after m_Paused has changed, since the new state passed to subscribers is computed by
// state().
void LevelPause::Changed(HudState old) {
    m_ChangedThisFrame = true;
    if (m_StateChanged.HasSubscribers()) m_StateChanged.Raise(old, state());
}

void LevelPause::Pause() {
    if (m_Paused || LevelIsOver()) return;
    const HudState old = state();
    m_Paused = true;
    m_TimeScale = Time::TimeScale();
    Time::SetTimeScale(0);
    PausedSound::Hold(this);
    RiderInput::Block(this);
    if (ThingMonitor* m = monitor.Get()) m->Pause();
    if (PlaySessionManager* session = PlaySessionManager::Instance()) session->SetGameState(GameState::Paused);
    paused.Invoke();
    Changed(old);
}

void LevelPause::Resume() {
    if (!m_Paused) return;
    m_Paused = false;
    Time::SetTimeScale(m_TimeScale);
    PausedSound::Release(this);
    RiderInput::Unblock(this);
    if (ThingMonitor* m = monitor.Get()) m->Pause();
    PlaySessionManager* session = PlaySessionManager::Instance();
    if (session && session->GameState() == GameState::Paused) session->SetGameState(GameState::Playing);
    resumed.Invoke();
    Changed(HudState::Paused);
}

void LevelPause::OnFrame() {
    // One press must not both open and close: the menu resumes on the back key, this only
    // pauses, and neither acts in the frame the other changed the state.
    if (std::exchange(m_ChangedThisFrame, false)) return;
    // A cutscene or a pop-up holding the back key has the pause button too.
    if (!m_Paused && Input::GetButtonDown("Pause") && !BackKeyBusy(this)) Pause();
}

void LevelPause::OnDestroy() {
    PauseHud::Unregister(this);
    // Leaving the level from the pause menu must not leave the next scene frozen.
    if (m_Paused) Time::SetTimeScale(m_TimeScale);
    PausedSound::Release(this);
    RiderInput::Unblock(this);
}

}  // namespace hb
