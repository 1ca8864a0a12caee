#pragma once
// The home bases' health as a number, refreshed when the first base is hurt.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"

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

    Ref<DamageableBehaviour> m_Base;
    EventToken m_Token = 0;
};

}  // namespace hb
