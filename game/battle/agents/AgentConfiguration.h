#pragma once
// One kind of enemy: its name and description for the HUD, and the template spawning copies.
#include <string>

#include "engine/base/Ref.h"
#include "engine/content/DataAsset.h"

namespace hb {

class Agent;

class AgentConfiguration : public DataAsset {
public:
    std::string agentName;
    std::string agentDescription;
    Ref<Agent> agentTemplate;
};

}  // namespace hb
