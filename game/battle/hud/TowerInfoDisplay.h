#pragma once
// The numbers of a tower at one of its levels, each written to its label when set.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class TextLabel;
class Tower;

class TowerInfoDisplay : public Component {
public:
    Ref<TextLabel> towerName;
    Ref<TextLabel> description;
    Ref<TextLabel> dps;
    Ref<TextLabel> level;
    Ref<TextLabel> health;
    Ref<TextLabel> dimensions;
    Ref<TextLabel> upgradeCost;
    Ref<TextLabel> sellPrice;

    void Show(Tower& tower);
    void Show(Tower& tower, int32_t levelOfTower);
};

}  // namespace hb
