#pragma once
// Something that hurts a horse that runs into it (a tunnel obstacle, a fallen log). The
// riding controller looks for it on whatever it collides with, or on that object's parents.
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"

namespace hb {

class RiderHazard final : public Component {
public:
    float damage = 25;
    // A knocked-over obstacle gets out of the way, so one obstacle hurts once.
    bool switchOffOnHit = true;
    WiredEvent hit;

    // Called by the horse that ran into it.
    void Hit();
};

}  // namespace hb
