#pragma once
// On a horse model in play (or on a horse template): puts on the decorations the player
// left on this horse in the stable, read from the preference store when it starts.
#include "game/stable/Decorations.h"

namespace hb {

class WornDecorations : public Component {
public:
    int32_t horseIndex = 0;  // the horse's position in the stable and the catalogue
    Objects items;           // this model's item objects; the price is not used

protected:
    void OnStart() override { Decorations::ApplyWorn(horseIndex, items); }
};

}  // namespace hb
