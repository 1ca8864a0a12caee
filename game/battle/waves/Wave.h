#pragma once
// A script of spawns run on the wave's own timers. A plain wave completes in the frame of
// its last spawn; a timed wave completes a fixed time after it started, whether or not
// its spawning is done. Either raises `allSpawned` once its last instruction has spawned.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "game/battle/waves/SpawnInstruction.h"
#include "game/core/TimedBehaviour.h"

namespace hb {

class AgentConfiguration;
class Node;

class Wave : public TimedBehaviour {

public:
    std::vector<SpawnInstruction> spawnInstructions;

    Event<> waveCompleted;
    Event<> allSpawned;

    // Spawned instructions over all instructions.
    [[nodiscard]] virtual float progress() const;
    // Starts the spawn timer; an empty wave warns "[LEVEL] Empty Wave" and completes at
    // once. A wave runs once: the index is not reset.
    virtual void Init();
    // True once the last instruction has spawned (at once for an empty wave).
    [[nodiscard]] bool isSpawningFinished() const noexcept { return m_SpawningFinished; }
    void SafelyBroadcastWaveCompletedEvent();

protected:
    virtual void SpawnCurrent();
    virtual void SpawnAgent(AgentConfiguration* agentConfig, Node* node);
    // Spawns the current instruction and every zero-delay one after it, in a loop; false
    // once no instruction is left.
    bool SpawnRun();

    int32_t m_CurrentIndex = 0;
    std::shared_ptr<RepeatingTimer> m_SpawnTimer;

private:
    void Spawn();
    // Moves to the next instruction; `spawnNow` when its delay is not positive.
    bool TrySetupNextSpawn(bool& spawnNow);
    void MarkSpawningFinished();

    bool m_SpawningFinished = false;
};

class TimedWave : public Wave {
public:
    float timeToNextWave = 10;  // seconds from Init to completion

    // The wave timer's elapsed fraction; 0 before it exists.
    [[nodiscard]] float progress() const override;
    void Init() override;

protected:
    // Completion belongs to the wave timer; spawning only stops its own timer.
    void SpawnCurrent() override;

private:
    void OnWaveTimerElapsed();

    std::shared_ptr<Timer> m_WaveTimer;
    bool m_WaveTimerElapsed = false;  // the timed base resets a fired timer's clock
};

}  // namespace hb
