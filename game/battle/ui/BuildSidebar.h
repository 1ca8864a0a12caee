#pragma once
// The build menu: one spawn button per tower of the level's library, in its order, and
// the start-wave control.
#include <cstdint>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class SceneObject;
class Tower;
class TowerSpawnButton;

class BuildSidebar : public Component {
public:
    Ref<TowerSpawnButton> towerSpawnButton;

    void StartWaveButtonPressed();
    void AddCurrency(int32_t amount);
    void OnButtonTapped(Tower* towerData);
    void OnButtonDraggedOff(Tower* towerData);
    [[nodiscard]] const std::vector<Ref<TowerSpawnButton>>& buttons() const noexcept { return m_Buttons; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<Ref<TowerSpawnButton>> m_Buttons;
};

}  // namespace hb
