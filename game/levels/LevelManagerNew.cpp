/*
 * Carries a level from its intro through building and spawning to a win or a loss, and tells
 * subscribers of each change. Win, Lose and an enemy count that reaches zero all end the level
 * through Finish, which reports the outcome to analytics, ends the play session and then changes
 * the state. Every state change after creation passes through ChangeLevelState, which raises the
 * general event first and the completed or failed event after it.
 */
#include "game/levels/LevelManagerNew.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/services/Analytics.h"
#include "game/levels/PlaySessionManager.h"

namespace hb {

HB_REGISTER(LevelManagerNew) {
    RegisterEnum<MyLevelState>({{"Intro", MyLevelState::Intro},
                                {"Building", MyLevelState::Building},
                                {"SpawningEnemies", MyLevelState::SpawningEnemies},
                                {"AllEnemiesSpawned", MyLevelState::AllEnemiesSpawned},
                                {"Lose", MyLevelState::Lose},
                                {"Win", MyLevelState::Win}});
    type.Base<Component>();
    type.Field("spawnPoint", &LevelManagerNew::spawnPoint);
    type.Field("startingCurrency", &LevelManagerNew::startingCurrency);
    type.Field("alwaysGainCurrency", &LevelManagerNew::alwaysGainCurrency);
    type.Method("Win", &LevelManagerNew::Win);
    type.Method("Lose", &LevelManagerNew::Lose);
    type.Method("IncrementNumberOfEnemies", &LevelManagerNew::IncrementNumberOfEnemies);
    type.Method("DecrementNumberOfEnemies", &LevelManagerNew::DecrementNumberOfEnemies);
    type.Method("BuildingCompleted", &LevelManagerNew::BuildingCompleted);
}

const char* ToString(MyLevelState state) noexcept {
    switch (state) {
        case MyLevelState::Intro: return "Intro";
        case MyLevelState::Building: return "Building";
        case MyLevelState::SpawningEnemies: return "SpawningEnemies";
        case MyLevelState::AllEnemiesSpawned: return "AllEnemiesSpawned";
        case MyLevelState::Lose: return "Lose";
        case MyLevelState::Win: return "Win";
    }
    return "?";
}

void LevelManagerNew::OnCreate() {
    Singleton<LevelManagerNew>::OnCreate();
    // Starting at 1 keeps the count above 0 until there has been one decrement more than there
    // were increments. After three increments it stands at 4, three decrements bring it to 1, and
    // a fourth wins the level.
    m_NumberOfEnemies = 1;
    m_LevelState = MyLevelState::Intro;
    m_Currency = std::make_unique<Currency>(startingCurrency);
}

void LevelManagerNew::OnStart() {
    if (PlaySessionManager* session = PlaySessionManager::Instance()) session->DelayStartGame();
}

void LevelManagerNew::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

void LevelManagerNew::Win() { Finish(MyLevelState::Win); }

void LevelManagerNew::Lose() { Finish(MyLevelState::Lose); }

// Once the level has ended a further outcome is only logged, so a late Lose cannot overturn a win
// and analytics are not sent again.
void LevelManagerNew::Finish(MyLevelState outcome) {
    if (isGameOver()) {
        Log::Info("[LEVEL] The level has already ended ({}); {} is ignored", hb::ToString(m_LevelState),
                  outcome == MyLevelState::Win ? "Win()" : "Lose()");
        return;
    }
    SceneManager& scenes = Engine::Current().Scenes();
    const AnalyticsFields fields{{"time_elapsed", Time::TimeSinceSceneLoad()}};
    if (outcome == MyLevelState::Win) Analytics::LevelComplete(scenes.ActiveSceneName(), scenes.ActiveSceneBuildIndex(), fields);
    else Analytics::LevelFail(scenes.ActiveSceneName(), scenes.ActiveSceneBuildIndex(), fields);
    // The session is told before the state changes, so handlers of levelStateChanged,
    // levelCompleted and levelFailed run after GameOver has been called.
    if (PlaySessionManager* session = PlaySessionManager::Instance()) session->GameOver();
    ChangeLevelState(outcome);
}

void LevelManagerNew::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
    if (m_NumberOfEnemies < 0) {
        Log::Error("[LEVEL] There should never be a negative number of enemies. Something broke!");
        m_NumberOfEnemies = 0;
    }
    // Reaching 0 wins from whichever state the level is in, without waiting for spawning to
    // complete.
    if (m_NumberOfEnemies == 0) Finish(MyLevelState::Win);
}

void LevelManagerNew::BuildingCompleted() { ChangeLevelState(MyLevelState::SpawningEnemies); }

void LevelManagerNew::IntroCompleted() { ChangeLevelState(MyLevelState::Building); }

void LevelManagerNew::OnSpawningCompleted() { ChangeLevelState(MyLevelState::AllEnemiesSpawned); }

// Asking for the current state does nothing, so its events are not repeated. No order between
// states is checked here; callers must ask for a state that makes sense next.
void LevelManagerNew::ChangeLevelState(MyLevelState newState) {
    if (newState == m_LevelState) return;
    const MyLevelState old = m_LevelState;
    // Stored before any event is raised, so a handler that looks at the level already finds the
    // new state; the old one reaches it only as an argument.
    m_LevelState = newState;
    if (levelStateChanged.HasSubscribers()) levelStateChanged.Raise(old, newState);
    switch (newState) {
        case MyLevelState::Win: SafelyCallLevelCompleted(); break;
        case MyLevelState::Lose: SafelyCallLevelFailed(); break;
        case MyLevelState::AllEnemiesSpawned:
            if (m_NumberOfEnemies == 0) Finish(MyLevelState::Win);
            break;
        default: break;
    }
}

void LevelManagerNew::SafelyCallLevelCompleted() {
    if (levelCompleted.HasSubscribers()) levelCompleted.Raise();
}

void LevelManagerNew::SafelyCallNumberOfEnemiesChanged() {
    if (numberOfEnemiesChanged.HasSubscribers()) numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

// A loss reaches subscribers in two steps: levelStateChanged with Lose as the new state, then this
// event, which carries no arguments.
void LevelManagerNew::SafelyCallLevelFailed() {
    if (levelFailed.HasSubscribers()) levelFailed.Raise();
}

}  // namespace hb
