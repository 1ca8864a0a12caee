#pragma once
// Small pieces the battle's tests share: adding a component whose fields are set before
// its creation step (as content would), a recording of a level's events, and waves that
// note their spawns instead of making enemies.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/waves/Wave.h"

namespace hb::test {

// Adds a T configured by `setup` before the component is created and enabled.
template <typename T, typename Setup>
T& AddConfigured(SceneObject& object, Setup setup) {
    auto component = std::make_unique<T>();
    setup(*component);
    return static_cast<T&>(object.AddComponent(std::move(component)));
}

// Every event of a level manager, in order, as text.
struct LevelEventLog {
    std::vector<std::string> lines;
    void Watch(LevelManager& level) {
        level.levelStateChanged.Subscribe([this](LevelState from, LevelState to) {
            lines.push_back(std::string("state ") + ToString(from) + "->" + ToString(to));
        });
        level.homeBaseDestroyed.Subscribe([this] { lines.push_back("homeBaseDestroyed"); });
        level.levelCompleted.Subscribe([this] { lines.push_back("levelCompleted"); });
        level.levelFailed.Subscribe([this] { lines.push_back("levelFailed"); });
    }
};

// Waves that write down when each instruction would have spawned.
template <typename Base>
class RecordingWaveOf : public Base {
public:
    std::vector<float>* spawnTimes = nullptr;

protected:
    void SpawnAgent(AgentConfiguration*, Node*) override {
        if (spawnTimes) spawnTimes->push_back(Time::TimeSinceSceneLoad());
    }
};
using RecordingWave = RecordingWaveOf<Wave>;
using RecordingTimedWave = RecordingWaveOf<TimedWave>;

inline std::vector<SpawnInstruction> Delays(std::initializer_list<float> delays) {
    std::vector<SpawnInstruction> out;
    for (float d : delays) out.push_back(SpawnInstruction{nullptr, d, nullptr});
    return out;
}

}  // namespace hb::test
