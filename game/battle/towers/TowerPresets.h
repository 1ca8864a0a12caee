#pragma once
// Towers standing on a battle's placement areas from its start, as if bought and placed:
// for showcase scenes and for trying tower layouts before the build menu exists.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/battle/towers/IntVector2.h"

namespace hb {

class Tower;

struct TowerPreset {
    Ref<Tower> tower;     // the template
    Ref<Component> area;  // a placement area on the scene
    IntVector2 cell;
    int32_t level = 0;
};

class TowerPresets : public Component {
public:
    std::vector<TowerPreset> towers;

protected:
    void OnStart() override;
};

}  // namespace hb
