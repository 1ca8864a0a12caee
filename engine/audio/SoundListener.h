#pragma once
// Where the world's sounds are heard from: its object's position, with its right (+x)
// as the right ear. The first enabled listener wins; a scene without one hears from the
// point the app hands the audio system (the main camera), and without that too,
// positional sources play flat.
#include "engine/base/Component.h"

namespace hb {

class SoundListener final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb
