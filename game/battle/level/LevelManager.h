#pragma once
// The battle's referee and bank, one per battle scene. It runs the state machine
//   Intro -> Building -> SpawningEnemies -> AllEnemiesSpawned -> Win, and Lose from any
//   state that is not over yet,
// counts the enemies alive, watches the home bases and owns the battle money with its
// passive income. Lose and Win are final: no trigger leads out of them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "game/battle/affectors/CurrencyGainer.h"
#include "game/battle/level/LevelState.h"
#include "game/core/Currency.h"
#include "game/core/Singleton.h"

namespace hb {

class CollisionShape;
class DamageableBehaviour;
class LevelIntro;
class PlayerHomeBase;
class TowerLibrary;
class WaveManager;

class LevelManager : public Singleton<LevelManager> {

public:
    Ref<LevelIntro> intro;  // may be empty: building starts at once
    Ref<TowerLibrary> towerLibrary;  // the towers offered in this level
    int32_t startingCurrency = 0;
    CurrencyGainer currencyGainer;
    bool alwaysGainCurrency = false;  // income during Intro and Building as well
    std::vector<Ref<PlayerHomeBase>> homeBases;
    // Scenery that ballistic projectiles ignore right after launch.
    std::vector<Ref<CollisionShape>> environmentColliders;

    Event<LevelState, LevelState> levelStateChanged;  // (previous, current)
    Event<int32_t> numberOfEnemiesChanged;
    Event<> homeBaseDestroyed;
    Event<> levelCompleted;
    Event<> levelFailed;

    [[nodiscard]] WaveManager* waveManager() const noexcept { return m_WaveManager.Get(); }
    [[nodiscard]] int32_t numberOfEnemies() const noexcept { return m_NumberOfEnemies; }
    [[nodiscard]] LevelState levelState() const noexcept { return m_LevelState; }
    [[nodiscard]] Currency& currency() const noexcept { return *m_Currency; }
    [[nodiscard]] int32_t numberOfHomeBases() const noexcept { return m_NumberOfHomeBases; }
    [[nodiscard]] int32_t numberOfHomeBasesLeft() const noexcept { return m_NumberOfHomeBasesLeft; }
    [[nodiscard]] const std::vector<Ref<PlayerHomeBase>>& playerHomeBases() const noexcept { return homeBases; }
    [[nodiscard]] bool isGameOver() const noexcept { return IsGameOver(m_LevelState); }

    virtual void IncrementNumberOfEnemies();
    virtual void DecrementNumberOfEnemies();
    // The start-wave button; a press during Intro starts the waves as well.
    virtual void BuildingCompleted();
    // Current health of every base; a destroyed base counts 0.
    [[nodiscard]] float GetAllHomeBasesHealth() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    virtual void ChangeLevelState(LevelState newState);
    virtual void OnHomeBaseDestroyed(DamageableBehaviour* homeBase);
    virtual void SafelyCallLevelCompleted();
    virtual void SafelyCallNumberOfEnemiesChanged();
    virtual void SafelyCallLevelFailed();

private:
    Ref<WaveManager> m_WaveManager;
    Ref<LevelIntro> m_SubscribedIntro;
    std::vector<Ref<PlayerHomeBase>> m_SubscribedBases;
    std::unique_ptr<Currency> m_Currency = std::make_unique<Currency>(0);
    int32_t m_NumberOfEnemies = 0;
    LevelState m_LevelState = LevelState::Intro;
    int32_t m_NumberOfHomeBases = 0;
    int32_t m_NumberOfHomeBasesLeft = 0;
};

}  // namespace hb
