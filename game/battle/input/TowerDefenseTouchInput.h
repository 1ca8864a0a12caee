#pragma once
// Touch in a battle: tap a tower to select it, tap a cell to put the ghost there and
// confirm with the floating buttons, or drag the ghost itself; the back key cancels,
// deselects or pauses. The dragging finger is remembered by id, never by record.
#include <optional>

#include "engine/base/Ref.h"
#include "game/battle/input/TouchInput.h"
#include "game/ui/PauseHud.h"

namespace hb {

class GameUI;
class MovingCanvas;

class TowerDefenseTouchInput : public TouchInput {
public:
    float panAreaScreenPercentage = 0.2f;
    Ref<MovingCanvas> confirmationButtons;
    Ref<MovingCanvas> invalidButtons;

    void OnTowerPlacementConfirmation();
    void Cancel();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPress(PointerActionInfo& pointer) override;
    void OnRelease(PointerActionInfo& pointer) override;
    void OnDrag(PointerActionInfo& pointer) override;

private:
    void OnTap(PointerActionInfo& pointer);
    void OnStartDrag(PointerActionInfo& pointer);
    void OnStateChanged(HudState previous, HudState current);
    void OnGhostBecameValid();
    void ShowPanelFor(bool valid, Vector3 screenPoint);
    void PanelsOff();
    [[nodiscard]] Vector3 GhostScreenPoint() const;

    Ref<GameUI> m_GameUI;
    bool m_IsGhostSelected = false;
    std::optional<int32_t> m_DragPointer;
    bool m_Listening = false;
};

}  // namespace hb
