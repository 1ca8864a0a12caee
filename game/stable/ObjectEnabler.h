#pragma once
// In a playable scene: switches on the horse object whose index the stable stored.
#include <string>
#include <vector>

#include "engine/base/SceneObject.h"

namespace hb {

class ObjectEnabler : public Component {
public:
    std::string key = "Horse";  // the preference key of the chosen index
    std::vector<Ref<SceneObject>> ObjectsToEnable;

protected:
    void OnStart() override;
};

}  // namespace hb
