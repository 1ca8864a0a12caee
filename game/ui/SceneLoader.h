#pragma once
// A control that loads a named scene ("LevelSelect" unless set) or the current one again,
// or returns to the menu pages the current play was started from (MenuReturn), falling
// back to the named scene when play did not start in the menu.
#include <string>

#include "engine/base/Component.h"

namespace hb {

class SceneLoader : public Component {
public:
    std::string sceneToLoadName = "LevelSelect";

    void LoadScene();
    void RestartCurrentScene();
    void ReturnToMenu();
};

}  // namespace hb
