/*
 * Registers the three fields of a spawn instruction under their names; the struct has no base type
 * to register.
 */
#include "game/battle/SpawnInstruction.h"

#include "engine/content/TypeRegistry.h"
#include "game/battle/AgentConfiguration.h"
#include "game/battle/Node.h"

namespace hb {

HB_REGISTER(SpawnInstruction) {
    type.Field("agentConfiguration", &SpawnInstruction::agentConfiguration);
    type.Field("delayToSpawn", &SpawnInstruction::delayToSpawn);
    type.Field("startingNode", &SpawnInstruction::startingNode);
}

}  // namespace hb
