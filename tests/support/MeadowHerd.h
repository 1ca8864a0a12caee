#pragma once
// The meadow of "Battle01" made into a round for long battles: the yard before the stable
// sends every enemy back to a gate, and the first wave becomes a herd of boars, hares and
// crows leaving the two gates in turn. The tests and benchmarks that need a field full of
// enemies share it, so they measure and hold the same battle.
#include <stdexcept>

#include "engine/content/ContentLibrary.h"
#include "engine/scene/Engine.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/nodes/Node.h"
#include "game/battle/nodes/NodeSelector.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveManager.h"

namespace hb {

enum class OtherWaves { Keep, Drop };

// `enemies` spawned `gap` seconds apart; "Battle01" must be loaded in `engine`.
inline void HerdTheMeadow(Engine& engine, int enemies, float gap, OtherWaves others = OtherWaves::Keep) {
    Node* north = nullptr;
    Node* east = nullptr;
    NodeSelector* yard = nullptr;
    for (Node* node : engine.FindComponents<Node>()) {
        const std::string& name = node->Owner().name;
        if (name == "NorthGate" && !north) north = node;
        else if (name == "EastGate" && !east) east = node;
        else if (name == "Yard" && !yard) yard = node->GetComponent<NodeSelector>();
    }
    LevelManager* level = LevelManager::instance();
    ContentLibrary* content = engine.GetSystem<ContentLibrary>();
    if (!north || !east || !yard || !level || !content) throw std::logic_error("the meadow of Battle01 is not loaded");
    yard->linkedNodes = {north, east};
    WaveManager& waves = *level->waveManager();
    if (others == OtherWaves::Drop) waves.waves.resize(1);
    Wave& wave = *waves.waves.front();
    wave.spawnInstructions.clear();
    const char* kinds[] = {"assets/battle/Boar.json", "assets/battle/Hare.json", "assets/battle/Crow.json"};
    for (int i = 0; i < enemies; ++i)
        wave.spawnInstructions.push_back(
            SpawnInstruction{&content->LoadAsset<AgentConfiguration>(kinds[i % 3]), gap, i % 2 ? east : north});
}

}  // namespace hb
