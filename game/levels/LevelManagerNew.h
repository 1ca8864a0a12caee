#pragma once
// The state machine of a checkpoint level and the source of its two outcome events. It
// stays in Intro until a designer-wired event calls Win() or Lose() (the checkpoint
// monitor's AllDead and timeCompleted); either outcome sends the analytics event, ends the
// run of the play manager and raises levelCompleted or levelFailed for the end screen.
//
// An outcome is final: once the level has been won or lost, later Win() or Lose() calls
// are logged and ignored, so a clock running out after the finish cannot turn a victory
// into a defeat or pay a reward twice. A win by count (the enemy count reaching zero, or
// all enemies spawned with none left) ends the run exactly as Win() does.
#include <cstdint>
#include <memory>

#include "engine/base/Event.h"
#include "engine/content/Reflect.h"
#include "game/core/Currency.h"
#include "game/core/Singleton.h"
#include "game/levels/MyLevelState.h"

namespace hb {

class Transform;

class LevelManagerNew : public Singleton<LevelManagerNew> {
    HB_REFLECT(LevelManagerNew)

public:
    Ref<Transform> spawnPoint;  // not read by any operation
    int32_t startingCurrency = 0;
    bool alwaysGainCurrency = false;  // not read by any operation

    [[nodiscard]] int32_t numberOfEnemies() const noexcept { return m_NumberOfEnemies; }
    [[nodiscard]] MyLevelState levelState() const noexcept { return m_LevelState; }
    [[nodiscard]] Currency* currency() const noexcept { return m_Currency.get(); }
    [[nodiscard]] int32_t numberOfHomeBasesLeft() const noexcept { return 0; }
    [[nodiscard]] int32_t numberOfHomeBases() const noexcept { return 0; }
    [[nodiscard]] bool isGameOver() const noexcept {
        return m_LevelState == MyLevelState::Lose || m_LevelState == MyLevelState::Win;
    }

    Event<> levelCompleted;
    Event<> levelFailed;
    Event<MyLevelState, MyLevelState> levelStateChanged;  // old, then new
    Event<int32_t> numberOfEnemiesChanged;
    Event<> homeBaseDestroyed;  // never raised

    virtual void IncrementNumberOfEnemies();
    virtual void Win();
    virtual void Lose();
    virtual void DecrementNumberOfEnemies();
    virtual void BuildingCompleted();
    [[nodiscard]] float GetAllHomeBasesHealth() const noexcept { return 0; }

protected:
    void OnCreate() override;
    void OnStart() override;

    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    virtual void ChangeLevelState(MyLevelState newState);
    virtual void SafelyCallLevelCompleted();
    virtual void SafelyCallNumberOfEnemiesChanged();
    virtual void SafelyCallLevelFailed();

private:
    // Reports the outcome, ends the run and enters the outcome's state; once only.
    void Finish(MyLevelState outcome);

    int32_t m_NumberOfEnemies = 1;
    MyLevelState m_LevelState = MyLevelState::Intro;
    std::unique_ptr<Currency> m_Currency;
};

}  // namespace hb
