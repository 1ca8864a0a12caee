#pragma once
// Keyboard and mouse in a battle: number keys pick towers, the left button places or
// selects, any other button cancels, Escape cancels, deselects or pauses. A tower dragged
// off the build menu is placed where the left button lets go of it.
#include "engine/base/Ref.h"
#include "game/battle/input/KeyboardMouseInput.h"

namespace hb {

class GameUI;

class TowerDefenseKeyboardMouseInput : public KeyboardMouseInput {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnTap(PointerActionInfo& pointer);
    void OnMouseMoved(PointerInfo& pointer);
    void OnButtonReleased(PointerActionInfo& pointer);
    void PickTower(int index);

    Ref<GameUI> m_GameUI;
    bool m_Listening = false;
};

}  // namespace hb
