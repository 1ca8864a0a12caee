#pragma once
// One line of a wave's script: which enemy, at which start node, how long after the one before.
#include "engine/base/Ref.h"

namespace hb {

class AgentConfiguration;
class Node;

struct SpawnInstruction {
    Ref<AgentConfiguration> agentConfiguration;
    float delayToSpawn = 0;  // seconds; the first is measured from the wave's start
    Ref<Node> startingNode;
};

}  // namespace hb
