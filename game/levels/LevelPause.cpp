#include "game/levels/LevelPause.h"

#include "engine/input/Input.h"
#include "engine/riding/RiderInput.h"
#include "engine/scene/Time.h"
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
    type.Method("Toggle", &LevelPause::Toggle);
}

namespace {

bool LevelIsOver() { return LevelManagerNew::instanceExists() && LevelManagerNew::instance()->isGameOver(); }

}  // namespace

void LevelPause::Pause() {
    if (m_Paused || LevelIsOver()) return;
    m_Paused = true;
    m_TimeScale = Time::TimeScale();
    Time::SetTimeScale(0);
    RiderInput::Block(this);
    if (ThingMonitor* m = monitor.Get()) m->Pause();
    if (PlaySessionManager* session = PlaySessionManager::Instance()) session->SetGameState(GameState::Paused);
    paused.Invoke();
}

void LevelPause::Resume() {
    if (!m_Paused) return;
    m_Paused = false;
    Time::SetTimeScale(m_TimeScale);
    RiderInput::Unblock(this);
    if (ThingMonitor* m = monitor.Get()) m->Pause();
    PlaySessionManager* session = PlaySessionManager::Instance();
    if (session && session->GameState() == GameState::Paused) session->SetGameState(GameState::Playing);
    resumed.Invoke();
}

void LevelPause::Toggle() {
    if (m_Paused) Resume();
    else Pause();
}

void LevelPause::OnFrame() {
    if (Input::GetButtonDown("Pause")) Toggle();
}

void LevelPause::OnDestroy() {
    // Leaving the level from the pause overlay must not leave the next scene frozen.
    if (m_Paused) Time::SetTimeScale(m_TimeScale);
    RiderInput::Unblock(this);
}

}  // namespace hb
