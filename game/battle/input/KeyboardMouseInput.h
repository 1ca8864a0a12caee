#pragma once
// The keyboard-and-mouse camera: screen-edge pan, W A S D and the arrows, the wheel zooms
// about the point under the cursor, the right button pans, the middle button jumps.
#include "game/battle/input/CameraInputScheme.h"
#include "game/battle/hud/PointerInfo.h"

namespace hb {

class KeyboardMouseInput : public CameraInputScheme {
public:
    float screenPanThreshold = 40;
    float mouseEdgePanSpeed = 30;
    float mouseRmbPanSpeed = 15;

    [[nodiscard]] bool shouldActivate() const override;
    [[nodiscard]] bool isDefault() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    virtual void OnWheel(WheelInfo wheel);
    virtual void OnDrag(PointerActionInfo& pointer);
    virtual void OnPress(PointerActionInfo& pointer);

private:
    bool m_Subscribed = false;
};

}  // namespace hb
