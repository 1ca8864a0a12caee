#pragma once
// The home bases' health as one number: the total over every base, refreshed whenever
// any of them gains or loses health.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/health/HealthChangeInfo.h"

namespace hb {

class DamageableBehaviour;
class TextLabel;

class PlayerBaseHealth : public Component {
public:
    Ref<TextLabel> display;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Show();
    void BaseHealthChanged(HealthChangeInfo) { Show(); }

    std::vector<Ref<DamageableBehaviour>> m_Bases;
};

}  // namespace hb
