/*
 * Registers the enemy description asset with the type registry, giving its texts and its template
 * the names they are reached by.
 */
#include "game/battle/agents/AgentConfiguration.h"

#include "engine/content/TypeRegistry.h"
#include "game/battle/agents/Agent.h"

namespace hb {

HB_REGISTER(AgentConfiguration) {
    type.Base<DataAsset>();
    type.Field("agentName", &AgentConfiguration::agentName);
    type.Field("agentDescription", &AgentConfiguration::agentDescription);
    type.Field("agentTemplate", &AgentConfiguration::agentTemplate);
}

}  // namespace hb
