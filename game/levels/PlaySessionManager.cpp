/*
 * Keeps the state of the run in one manager that outlives scenes. OnCreate decides which object is
 * the manager, and OnStart and OnDestroy do nothing on an object that lost that choice. State
 * changes pass through SetGameState, which filters them and raises GameStateChanged. The game
 * count and the restart flag are static, so they belong to the program and not to one manager.
 */
#include "game/levels/PlaySessionManager.h"

#include "engine/content/TypeRegistry.h"

#include "engine/base/Log.h"
#include "engine/display/Screen.h"
#include "engine/scene/Engine.h"

namespace hb {

HB_REGISTER(PlaySessionManager) {
    RegisterEnum<hb::GameState>({{"Prepare", GameState::Prepare},
                                 {"Playing", GameState::Playing},
                                 {"Paused", GameState::Paused},
                                 {"PreGameOver", GameState::PreGameOver},
                                 {"GameOver", GameState::GameOver}});
    type.Base<Component>();
    type.Field("targetFrameRate", &PlaySessionManager::targetFrameRate);
    type.Field("playerController", &PlaySessionManager::playerController);
    type.Field("coinFrequency", &PlaySessionManager::coinFrequency);
    type.Method("DelayStartGame", &PlaySessionManager::DelayStartGame);
    type.Method("GameOver", &PlaySessionManager::GameOver);
    type.Method("RestartGame", &PlaySessionManager::RestartGame);
}

const char* ToString(GameState state) noexcept {
    switch (state) {
        case GameState::Prepare: return "Prepare";
        case GameState::Playing: return "Playing";
        case GameState::Paused: return "Paused";
        case GameState::PreGameOver: return "PreGameOver";
        case GameState::GameOver: return "GameOver";
    }
    return "?";
}

PlaySessionManager* PlaySessionManager::Instance() noexcept {
    return s_Instance && s_Instance->IsAlive() ? s_Instance : nullptr;
}

void PlaySessionManager::ResetStatics() noexcept {
    s_GameCount = 0;
    isRestart = false;
}

void PlaySessionManager::OnCreate() {
    // A second manager returns before it registers, so the first stays both the instance and the
    // registered run session.
    if (Instance()) {
        Engine::Current().Destroy(&Owner());
        return;
    }
    s_Instance = this;
    RunSession::Register(this);
    Engine::Current().KeepAcrossScenes(Owner());
}

void PlaySessionManager::OnDestroy() {
    // A rejected duplicate is destroyed too; without this test its end would clear and unregister
    // the manager still in use.
    if (s_Instance != this) return;
    s_Instance = nullptr;
    RunSession::Unregister(this);
}

void PlaySessionManager::OnStart() {
    if (s_Instance != this) return;
    Screen::SetTargetFrameRate(targetFrameRate);
    SetGameState(hb::GameState::Prepare);
    if (isRestart) {
        // Cleared before the start is requested, so the flag serves a single start.
        isRestart = false;
        DelayStartGame();
    }
}

void PlaySessionManager::SetGameState(hb::GameState state) {
    if (state == m_GameState) return;
    if (state == hb::GameState::Paused && m_GameState != hb::GameState::Playing) return;
    const hb::GameState old = m_GameState;
    // Stored before the event is raised, so a handler that calls GameState() already reads the new
    // state.
    m_GameState = state;
    if (GameStateChanged.HasSubscribers()) GameStateChanged.Raise(state, old);
}

void PlaySessionManager::DelayStartGame() { StartRoutine(StartAtEndOfFrame()); }

Routine PlaySessionManager::StartAtEndOfFrame() {
    // The old state holds until the frame ends. It is not checked afterwards, so a run that is
    // over can also go to Playing here.
    co_await EndOfFrame{};
    SetGameState(hb::GameState::Playing);
}

// A repeated call raises no event, since the state is unchanged, yet it still adds to the count.
// On the first call the handlers run before the count rises.
void PlaySessionManager::GameOver() {
    SetGameState(hb::GameState::GameOver);
    ++s_GameCount;
}

void PlaySessionManager::RestartGame(float delay) {
    isRestart = true;
    StartRoutine(ReloadAfter(delay));
}

Routine PlaySessionManager::ReloadAfter(float delay) {
    co_await WaitSeconds{delay};
    SceneManager& scenes = Engine::Current().Scenes();
    scenes.LoadScene(scenes.ActiveSceneName());
}

}  // namespace hb
