#pragma once
// Shows "rider/horse" for the chosen character from the names the naming page stored.
#include "engine/ui/TextLabel.h"

namespace hb {

class HorseAndPlayerData : public Component {
public:
    Ref<TextLabel> HorseAndPlayerName;

protected:
    void OnStart() override;
};

}  // namespace hb
