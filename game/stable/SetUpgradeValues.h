#pragma once
// In a playable scene: loads each horse's stamina and health from the preference store
// ("StaminaVar" + index, "HealthVar" + index; 100 when absent) into the shared variables
// the riding controller reads.
#include <vector>

#include "engine/base/Component.h"
#include "engine/riding/FloatVariable.h"

namespace hb {

struct PlayerUpgradeData {
    Ref<FloatVariable> StaminaVar;
    Ref<FloatVariable> HealthVar;
};

class SetUpgradeValues : public Component {
public:
    std::vector<PlayerUpgradeData> Horses;

protected:
    void OnStart() override;
};

}  // namespace hb
