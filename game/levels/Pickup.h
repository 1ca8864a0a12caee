#pragma once
// Something the horse picks up by riding through it: a checkpoint gate, a star, a coin.
// When the rider's body enters the pick-up's trigger volume the pick-up plays its sound,
// adds its coins to the level's money, raises `pickedUp` and switches its object off
// (which takes a checkpoint or a star out of its set). Anything else entering the volume
// is ignored.
#include <cstdint>
#include <string>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "game/audio/SoundSet.h"

namespace hb {

class CollisionShape;

class Pickup : public Component {
    HB_REFLECT(Pickup)

public:
    std::string sound;    // effect name in the scene's SoundSet; empty for none
    Ref<SoundSet> sounds; // empty: the first sound set of the scene
    int32_t coins = 0;    // added to the level's money
    float spin = 0;       // degrees per second about the vertical, for show
    WiredEvent pickedUp;

    // Takes the pick-up as if the horse had reached it.
    void Collect();

protected:
    void OnFrame() override;
    void OnTriggerEntered(CollisionShape& other) override;
};

}  // namespace hb
