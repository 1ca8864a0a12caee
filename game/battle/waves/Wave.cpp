/*
 * Runs one wave: a repeating timer calls SpawnCurrent, which places pooled agents for the current
 * instruction and sets the timer to the next delay. When the instructions run out, allSpawned is
 * raised; a plain wave then raises waveCompleted, while a timed wave leaves that to a second timer
 * started in Init. Subscribers must be attached before Init, since an empty wave raises both
 * events inside it.
 */
#include "game/battle/waves/Wave.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/agents/Agent.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/nodes/Node.h"
#include "game/core/IListExtensions.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(Wave) {
    type.Base<Component>();
    type.Field("spawnInstructions", &Wave::spawnInstructions);
}
HB_REGISTER(TimedWave) {
    type.Base<Wave>();
    type.Field("timeToNextWave", &TimedWave::timeToNextWave);
}

float Wave::progress() const {
    if (spawnInstructions.empty()) return 0;
    // With four instructions and one spawned the index is 1, giving 0.25.
    return static_cast<float>(m_CurrentIndex) / static_cast<float>(spawnInstructions.size());
}

void Wave::SafelyBroadcastWaveCompletedEvent() {
    if (waveCompleted.HasSubscribers()) waveCompleted.Raise();
}

void Wave::Init() {
    if (spawnInstructions.empty()) {
        Log::Warning("[LEVEL] Empty Wave");
        MarkSpawningFinished();
        SafelyBroadcastWaveCompletedEvent();
        return;
    }
    // A first delay that is not positive becomes the timer's minimum interval of 0.1 s.
    m_SpawnTimer = std::make_shared<RepeatingTimer>(spawnInstructions[0].delayToSpawn, [this] { SpawnCurrent(); });
    StartTimer(m_SpawnTimer);
}

void Wave::SpawnCurrent() {
    if (SpawnRun()) return;
    SafelyBroadcastWaveCompletedEvent();
    // A failed Next leaves the index on the last instruction; moving it to the size makes progress
    // read 1 instead of, say, 3/4.
    m_CurrentIndex = static_cast<int32_t>(spawnInstructions.size());
    StopTimer(m_SpawnTimer);
}

bool Wave::SpawnRun() {
    bool spawnNow = true;
    while (spawnNow) {
        Spawn();
        if (!TrySetupNextSpawn(spawnNow)) {
            MarkSpawningFinished();
            return false;
        }
    }
    return true;
}

void Wave::Spawn() {
    const SpawnInstruction& instruction = spawnInstructions[static_cast<size_t>(m_CurrentIndex)];
    SpawnAgent(instruction.agentConfiguration.Get(), instruction.startingNode.Get());
}

// With delays of 1, 0 and 2 seconds, the first spawn finds a delay of 0 and sets spawnNow, so the
// second follows in the same loop; that one finds 2, sets the timer to it and ends the run.
bool Wave::TrySetupNextSpawn(bool& spawnNow) {
    spawnNow = false;
    if (!IListExtensions::Next(spawnInstructions, m_CurrentIndex, false)) return false;
    const float delay = spawnInstructions[static_cast<size_t>(m_CurrentIndex)].delayToSpawn;
    if (delay <= 0) spawnNow = true;
    else m_SpawnTimer->SetTime(delay);
    return true;
}

void Wave::MarkSpawningFinished() {
    if (m_SpawningFinished) return;
    // Set before the event is raised, because the manager's handler asks isSpawningFinished to
    // decide whether to drop this wave.
    m_SpawningFinished = true;
    if (allSpawned.HasSubscribers()) allSpawned.Raise();
}

void Wave::SpawnAgent(AgentConfiguration* agentConfig, Node* node) {
    // A missing kind or node is refused by the content checks; here it only skips a spawn.
    Agent* agentTemplate = agentConfig ? agentConfig->agentTemplate.Get() : nullptr;
    if (!agentTemplate || !node) return;
    const Vector3 position = node->GetRandomPointInNodeArea();
    Agent* agent = Poolable::TryGetPoolable<Agent>(*agentTemplate);
    if (!agent) return;
    agent->GetTransform().SetPosition(position);
    agent->Initialize();
    agent->SetNode(node);
    agent->GetTransform().SetRotation(node->GetTransform().Rotation());
}

float TimedWave::progress() const {
    if (m_WaveTimerElapsed) return 1;
    return m_WaveTimer ? m_WaveTimer->normalizedProgress() : 0.0f;
}

void TimedWave::Init() {
    Wave::Init();
    // The base has already completed an empty wave; a timer started here would raise waveCompleted
    // a second time.
    if (spawnInstructions.empty()) return;
    m_WaveTimer = std::make_shared<Timer>(timeToNextWave, [this] { OnWaveTimerElapsed(); });
    StartTimer(m_WaveTimer);
}

void TimedWave::OnWaveTimerElapsed() {
    m_WaveTimerElapsed = true;
    SafelyBroadcastWaveCompletedEvent();
}

void TimedWave::SpawnCurrent() {
    // The index stays on the last instruction here, so a timer left running would spawn it again.
    if (!SpawnRun()) StopTimer(m_SpawnTimer);
}

}  // namespace hb
