#pragma once
// The long-lived manager of a play run. The first one created becomes `Instance()` and
// survives scene changes; one created while another lives removes its object. Levels start
// a run (`DelayStartGame`), their outcome, end screen and pause menu end it (`GameOver`);
// the tunnel's road pieces move only while it is `Playing`.
//
// The manager outlives every level, so it must not hold a level's objects past their scene:
// `playerController` is a weak reference that each level sets again when it starts
// (SessionPlayer) and that reads empty once that level's horse is gone.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"
#include "engine/scene/Routine.h"
#include "game/levels/GameState.h"
#include "game/ui/PauseHud.h"

namespace hb {

class SceneObject;

class PlaySessionManager final : public Component, public IRunSession {
    HB_REFLECT(PlaySessionManager)

public:
    // Alive and registered, or null. A scene may lack it: every caller tests it first.
    [[nodiscard]] static PlaySessionManager* Instance() noexcept;
    // Raised on every real change of state, with the new state, then the old one.
    static inline Event<hb::GameState, hb::GameState> GameStateChanged;
    // GameOver() calls since the program started (one run can add several).
    [[nodiscard]] static int32_t GameCount() noexcept { return s_GameCount; }
    // Set by RestartGame; cleared by the next manager that starts.
    static inline bool isRestart = false;

    int32_t targetFrameRate = 30;
    Ref<SceneObject> playerController;
    float coinFrequency = 0.1f;

    [[nodiscard]] hb::GameState GameState() const noexcept { return m_GameState; }
    // The run has ended (any outcome): it stays over until the next level starts one.
    [[nodiscard]] bool IsOver() const noexcept {
        return m_GameState == hb::GameState::PreGameOver || m_GameState == hb::GameState::GameOver;
    }
    // Paused is refused unless the run is Playing: a run that is over, or not yet started,
    // is not paused (and so no resume can bring it back to Playing).
    void SetGameState(hb::GameState state);

    // Sets the state to Playing at the end of the current frame. The routine runs on this
    // manager, so it survives the scene of whoever asked for it.
    void DelayStartGame();
    void GameOver() override;
    // Reloads the active scene after `delay` seconds of game time.
    void RestartGame(float delay);

    // Forgets the count and the restart flag (a fresh program in tests).
    static void ResetStatics() noexcept;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine StartAtEndOfFrame();
    Routine ReloadAfter(float delay);

    hb::GameState m_GameState = hb::GameState::Prepare;
    static inline PlaySessionManager* s_Instance = nullptr;
    static inline int32_t s_GameCount = 0;
};

}  // namespace hb
