/*
 * Moves the battle from state to state as the intro ends, the player starts the waves, spawning
 * finishes, enemies go and bases fall. After setup each change passes through ChangeLevelState,
 * which stores the new state, tells the listeners and then acts on it, for instance by starting
 * the waves. The enemy count is driven from outside through the increment and decrement calls.
 * OnCreate keeps its own references to the intro and the bases, so OnDestroy unsubscribes from
 * those same objects even if the public fields have changed.
 */
#include "game/battle/level/LevelManager.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/battle/level/BattleLayers.h"
#include "game/battle/level/LevelIntro.h"
#include "game/battle/level/PlayerHomeBase.h"
#include "game/battle/towers/TowerLibrary.h"
#include "game/battle/waves/WaveManager.h"

namespace hb {

HB_REGISTER(LevelManager) {
    type.Base<Component>();
    type.Field("intro", &LevelManager::intro);
    type.Field("towerLibrary", &LevelManager::towerLibrary);
    type.Field("startingCurrency", &LevelManager::startingCurrency);
    type.Field("currencyGainer", &LevelManager::currencyGainer);
    type.Field("alwaysGainCurrency", &LevelManager::alwaysGainCurrency);
    type.Field("homeBases", &LevelManager::homeBases);
    type.Field("environmentColliders", &LevelManager::environmentColliders);
    type.Method("BuildingCompleted", &LevelManager::BuildingCompleted);
    RegisterEnum<LevelState>({{"Intro", LevelState::Intro},
                              {"Building", LevelState::Building},
                              {"SpawningEnemies", LevelState::SpawningEnemies},
                              {"AllEnemiesSpawned", LevelState::AllEnemiesSpawned},
                              {"Lose", LevelState::Lose},
                              {"Win", LevelState::Win}});
}

const char* ToString(LevelState state) noexcept {
    switch (state) {
        case LevelState::Intro: return "Intro";
        case LevelState::Building: return "Building";
        case LevelState::SpawningEnemies: return "SpawningEnemies";
        case LevelState::AllEnemiesSpawned: return "AllEnemiesSpawned";
        case LevelState::Lose: return "Lose";
        case LevelState::Win: return "Win";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

void LevelManager::OnCreate() {
    Singleton<LevelManager>::OnCreate();
    if (instance() != this) return;  // a second manager removes itself
    // Set only by the registered manager, and lifted again in OnDestroy.
    Physics::IgnoreLayerCollision(k_TowerRangeLayer, k_ShotLayer);
    m_WaveManager = GetComponent<WaveManager>();
    if (WaveManager* waves = m_WaveManager.Get()) waves->spawningCompleted.Subscribe(this, &LevelManager::OnSpawningCompleted);
    m_NumberOfEnemies = 0;
    m_LevelState = LevelState::Intro;
    m_Currency = std::make_unique<Currency>(startingCurrency);
    // Must follow the line above, so that income goes to this battle's money and not to the empty
    // Currency the header starts with.
    currencyGainer.Initialize(*m_Currency);
    m_SubscribedIntro = intro;
    // The state is already Intro here, which IntroCompleted requires. With no intro the change to
    // Building happens inside OnCreate, so whoever subscribes later has to read levelState()
    // instead.
    if (LevelIntro* levelIntro = m_SubscribedIntro.Get()) levelIntro->introCompleted.Subscribe(this, &LevelManager::IntroCompleted);
    else IntroCompleted();
    // Both counts start at the size of the list. With 2 bases the second goes 2, 1, 0, and the
    // second death loses the battle.
    m_NumberOfHomeBases = m_NumberOfHomeBasesLeft = static_cast<int32_t>(homeBases.size());
    m_SubscribedBases = homeBases;
    for (const Ref<PlayerHomeBase>& base : m_SubscribedBases)
        if (PlayerHomeBase* b = base.Get()) b->died.Subscribe(this, &LevelManager::OnHomeBaseDestroyed);
}

void LevelManager::OnDestroy() {
    // Asked before the base class runs, since instance() may no longer be this one afterwards. A
    // duplicate was never set up and must not lift the layer rule of the real manager.
    const bool registered = instance() == this;
    Singleton<LevelManager>::OnDestroy();
    if (!registered) return;
    Physics::IgnoreLayerCollision(k_TowerRangeLayer, k_ShotLayer, false);
    if (WaveManager* waves = m_WaveManager.Get()) waves->spawningCompleted.Unsubscribe(this, &LevelManager::OnSpawningCompleted);
    if (LevelIntro* levelIntro = m_SubscribedIntro.Get())
        levelIntro->introCompleted.Unsubscribe(this, &LevelManager::IntroCompleted);
    for (const Ref<PlayerHomeBase>& base : m_SubscribedBases)
        if (PlayerHomeBase* b = base.Get()) b->died.Unsubscribe(this, &LevelManager::OnHomeBaseDestroyed);
    m_SubscribedBases.clear();
}

void LevelManager::OnFrame() {
    // Without alwaysGainCurrency, income starts with the waves and goes on in every later state,
    // Lose and Win included.
    if (alwaysGainCurrency || (m_LevelState != LevelState::Intro && m_LevelState != LevelState::Building))
        currencyGainer.Tick(Time::DeltaTime());
}

void LevelManager::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

void LevelManager::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
    if (m_NumberOfEnemies < 0) {
        Log::Error("[LEVEL] There should never be a negative number of enemies. Something broke!");
        m_NumberOfEnemies = 0;
    }
    // An empty field wins only once spawning is over: clearing one wave before the next arrives
    // also brings the count to 0, and the battle goes on.
    if (m_NumberOfEnemies == 0 && m_LevelState == LevelState::AllEnemiesSpawned) ChangeLevelState(LevelState::Win);
}

void LevelManager::BuildingCompleted() {
    // A second press while enemies are spawning does nothing, because ChangeLevelState ignores the
    // state it is already in; the waves are not started twice.
    if (!isGameOver()) ChangeLevelState(LevelState::SpawningEnemies);
}

void LevelManager::IntroCompleted() {
    // After a press during the intro the waves already run; going back to Building would
    // let the next press start them a second time.
    if (m_LevelState == LevelState::Intro) ChangeLevelState(LevelState::Building);
}

void LevelManager::OnSpawningCompleted() {
    // Waves keep running after a loss; their end must not turn the loss into a win.
    if (!isGameOver()) ChangeLevelState(LevelState::AllEnemiesSpawned);
}

float LevelManager::GetAllHomeBasesHealth() const {
    float sum = 0;
    for (const Ref<PlayerHomeBase>& base : homeBases)
        if (const PlayerHomeBase* b = base.Get()) sum += b->configuration.currentHealth();
    return sum;
}

void LevelManager::ChangeLevelState(LevelState newState) {
    if (newState == m_LevelState) return;
    const LevelState old = m_LevelState;
    // Stored before the event is raised, so a listener that reads levelState() sees the new state.
    m_LevelState = newState;
    if (levelStateChanged.HasSubscribers()) levelStateChanged.Raise(old, newState);
    switch (newState) {
        case LevelState::SpawningEnemies:
            // Comes after the event, so listeners know of the new state before the waves start.
            if (WaveManager* waves = m_WaveManager.Get()) waves->StartWaves();
            break;
        case LevelState::AllEnemiesSpawned:
            // If the last enemy fell before spawning was reported complete, no further decrement
            // will come to test for the win, so it is tested here. Listeners then hear
            // AllEnemiesSpawned first and Win second.
            if (m_NumberOfEnemies == 0) ChangeLevelState(LevelState::Win);
            break;
        case LevelState::Lose: SafelyCallLevelFailed(); break;
        case LevelState::Win: SafelyCallLevelCompleted(); break;
        default: break;
    }
}

void LevelManager::OnHomeBaseDestroyed(DamageableBehaviour* /*homeBase*/) {
    --m_NumberOfHomeBasesLeft;
    if (homeBaseDestroyed.HasSubscribers()) homeBaseDestroyed.Raise();
    // The loss needs the last base to fall while the battle is still open; a base destroyed after
    // a win lowers the count and raises its event but leaves the win standing.
    if (m_NumberOfHomeBasesLeft == 0 && !isGameOver()) ChangeLevelState(LevelState::Lose);
}

void LevelManager::SafelyCallLevelCompleted() {
    if (levelCompleted.HasSubscribers()) levelCompleted.Raise();
}

void LevelManager::SafelyCallNumberOfEnemiesChanged() {
    if (numberOfEnemiesChanged.HasSubscribers()) numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

void LevelManager::SafelyCallLevelFailed() {
    if (levelFailed.HasSubscribers()) levelFailed.Raise();
}

}  // namespace hb
