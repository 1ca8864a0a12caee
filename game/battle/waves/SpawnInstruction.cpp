/*
 * Registers the three fields of a spawn instruction under their text names; the struct itself is
 * plain data read by a wave.
 */
#include "game/battle/waves/SpawnInstruction.h"

#include "engine/content/TypeRegistry.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/nodes/Node.h"

namespace hb {

HB_REGISTER(SpawnInstruction) {
    type.Field("agentConfiguration", &SpawnInstruction::agentConfiguration);
    type.Field("delayToSpawn", &SpawnInstruction::delayToSpawn);
    type.Field("startingNode", &SpawnInstruction::startingNode);
}

}  // namespace hb
