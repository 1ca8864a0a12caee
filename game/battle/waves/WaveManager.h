#pragma once
// Runs a battle's waves in list order, one current wave at a time, and tells the level
// manager when spawning is over: after the last wave has completed and every wave has
// spawned its last instruction (a timed wave may complete before its spawns are done).
#include <cstdint>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/content/WiredEvent.h"

namespace hb {

class Wave;

class WaveManager : public Component {

public:
    bool startWavesOnCreation = false;
    std::vector<Ref<Wave>> waves;

    Event<> waveChanged;
    Event<> spawningCompleted;
    // Each wave as it starts, and the last one once more (the music lifts for it).
    WiredEvent waveStarted;
    WiredEvent lastWaveStarted;

    [[nodiscard]] int32_t waveNumber() const noexcept { return m_CurrentIndex + 1; }
    [[nodiscard]] int32_t totalWaves() const noexcept { return static_cast<int32_t>(waves.size()); }
    [[nodiscard]] float waveProgress() const;

    virtual void StartWaves();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    virtual void NextWave();
    virtual void InitCurrentWave();
    virtual void SafelyCallSpawningCompleted();

    int32_t m_CurrentIndex = 0;

private:
    // Raises spawningCompleted once no wave has spawns left; otherwise waits for them.
    void CompleteWhenAllSpawned();
    void OnWaveAllSpawned();
    void UnsubscribeAll();

    std::vector<Ref<Wave>> m_AwaitedWaves;  // waves whose last spawns are still due
    bool m_AllWavesCompleted = false;
    bool m_SpawningCompletedRaised = false;
};

}  // namespace hb
