#pragma once
// Copies each listed template below its own object when created, so a scene can carry a
// whole authored overlay (the pause menu) by naming its template once.
#include <vector>

#include "engine/base/SceneObject.h"

namespace hb {

class TemplateCopies : public Component {
public:
    std::vector<Ref<SceneObject>> templates;

protected:
    void OnCreate() override;
};

}  // namespace hb
