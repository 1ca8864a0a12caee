#pragma once
// Marks a control whose scene is not built yet: `badge` shows while the build has no scene
// called `sceneName`, so the mark goes by itself once the scene joins scenes.json.
#include <string>

#include "engine/base/SceneObject.h"

namespace hb {

class ComingSoonBadge : public Component {
public:
    std::string sceneName;
    Ref<SceneObject> badge;

protected:
    void OnStart() override;
};

}  // namespace hb
