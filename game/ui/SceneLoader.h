#pragma once
// A control that loads a named scene ("LevelSelect" unless set) or the current one again.
#include <string>

#include "engine/base/Component.h"

namespace hb {

class SceneLoader : public Component {
public:
    std::string sceneToLoadName = "LevelSelect";

    void LoadScene();
    void RestartCurrentScene();
};

}  // namespace hb
