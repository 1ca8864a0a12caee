#pragma once
// Banks the coins picked up in a run when it ends (won or lost): the level's money is
// added to the saved balance and shown on `label`. Once per run.
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/ui/TextLabel.h"
#include "game/levels/LevelManagerNew.h"

namespace hb {

class CoinsPayout final : public Component {
    HB_REFLECT(CoinsPayout)

public:
    Ref<TextLabel> label;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Payout();

    Ref<LevelManagerNew> m_Level;
    bool m_Paid = false;
};

}  // namespace hb
