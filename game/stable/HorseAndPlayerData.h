#pragma once
// Shows "rider/horse" for the chosen character from the names the naming page stored.
#include "engine/ui/TextLabel.h"

namespace hb {

class HorseAndPlayerData : public Component {
public:
    Ref<TextLabel> HorseAndPlayerName;

    // Writes the names again (a page that shows after the names changed).
    void Refresh();

protected:
    void OnStart() override { Refresh(); }
};

}  // namespace hb
