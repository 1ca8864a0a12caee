/*
 * Steps through the waves by chaining completions: InitCurrentWave subscribes NextWave to the
 * current wave and starts it, and NextWave unsubscribes, moves the index and starts the following
 * one. After the last completion it waits, one wave at a time, for those still spawning, then
 * raises spawningCompleted once. Both kinds of subscription are dropped on destruction.
 */
#include "game/battle/waves/WaveManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/waves/Wave.h"
#include "game/core/IListExtensions.h"

namespace hb {

HB_REGISTER(WaveManager) {
    type.Base<Component>();
    type.Field("startWavesOnCreation", &WaveManager::startWavesOnCreation);
    type.Field("waves", &WaveManager::waves);
    type.Field("waveStarted", &WaveManager::waveStarted);
    type.Field("lastWaveStarted", &WaveManager::lastWaveStarted);
}

float WaveManager::waveProgress() const {
    // Covers an empty list, where index 0 is already out of range; Next never moves the index past
    // the last wave.
    if (m_CurrentIndex >= totalWaves()) return 0;
    const Wave* wave = waves[static_cast<size_t>(m_CurrentIndex)].Get();
    return wave ? wave->progress() : 0.0f;
}

void WaveManager::OnCreate() {
    if (startWavesOnCreation) StartWaves();
}

void WaveManager::OnDestroy() { UnsubscribeAll(); }

void WaveManager::StartWaves() {
    if (!waves.empty()) {
        InitCurrentWave();
        return;
    }
    Log::Warning("[LEVEL] No Waves on wave manager. Calling spawningCompleted");
    SafelyCallSpawningCompleted();
}

void WaveManager::InitCurrentWave() {
    Wave* wave = waves[static_cast<size_t>(m_CurrentIndex)].Get();
    if (!wave) {
        // A wave destroyed before its turn counts as an empty one.
        Log::Warning("[LEVEL] Empty Wave");
        NextWave();
        return;
    }
    // Subscribed before Init, because an empty wave completes inside it and the chain would
    // otherwise stop there.
    wave->waveCompleted.Subscribe(this, &WaveManager::NextWave);
    wave->Init();
    if (waveChanged.HasSubscribers()) waveChanged.Raise();
    waveStarted.Invoke();
    if (m_CurrentIndex + 1 == totalWaves()) lastWaveStarted.Invoke();
}

void WaveManager::NextWave() {
    // Has to come before Next, which changes the index and so the wave it refers to.
    if (Wave* current = waves[static_cast<size_t>(m_CurrentIndex)].Get())
        current->waveCompleted.Unsubscribe(this, &WaveManager::NextWave);
    if (IListExtensions::Next(waves, m_CurrentIndex, false)) {
        InitCurrentWave();
        return;
    }
    m_AllWavesCompleted = true;
    CompleteWhenAllSpawned();
}

// Subscribes only to the first wave still spawning; OnWaveAllSpawned calls back here to look for
// another. If the first and third waves are unfinished, it waits for the first, then for the third
// if that is still spawning.
void WaveManager::CompleteWhenAllSpawned() {
    for (const Ref<Wave>& ref : waves) {
        Wave* wave = ref.Get();
        if (!wave || wave->isSpawningFinished()) continue;
        if (std::find(m_AwaitedWaves.begin(), m_AwaitedWaves.end(), ref) != m_AwaitedWaves.end()) return;
        m_AwaitedWaves.push_back(ref);
        wave->allSpawned.Subscribe(this, &WaveManager::OnWaveAllSpawned);
        return;
    }
    SafelyCallSpawningCompleted();
}

void WaveManager::OnWaveAllSpawned() {
    for (auto it = m_AwaitedWaves.begin(); it != m_AwaitedWaves.end();) {
        Wave* wave = it->Get();
        if (wave && !wave->isSpawningFinished()) {
            ++it;
            continue;
        }
        // A destroyed wave has nothing to unsubscribe from, but its entry is erased as well, so it
        // cannot keep the list from emptying.
        if (wave) wave->allSpawned.Unsubscribe(this, &WaveManager::OnWaveAllSpawned);
        it = m_AwaitedWaves.erase(it);
    }
    if (m_AllWavesCompleted && m_AwaitedWaves.empty()) CompleteWhenAllSpawned();
}

void WaveManager::SafelyCallSpawningCompleted() {
    // Keeps the notice to one, even if StartWaves is called again on an empty list.
    if (m_SpawningCompletedRaised) return;
    m_SpawningCompletedRaised = true;
    if (spawningCompleted.HasSubscribers()) spawningCompleted.Raise();
}

void WaveManager::UnsubscribeAll() {
    if (m_CurrentIndex < totalWaves())
        if (Wave* current = waves[static_cast<size_t>(m_CurrentIndex)].Get())
            current->waveCompleted.Unsubscribe(this, &WaveManager::NextWave);
    for (const Ref<Wave>& ref : m_AwaitedWaves)
        if (Wave* wave = ref.Get()) wave->allSpawned.Unsubscribe(this, &WaveManager::OnWaveAllSpawned);
    m_AwaitedWaves.clear();
}

}  // namespace hb
