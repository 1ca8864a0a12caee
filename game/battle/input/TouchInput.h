#pragma once
// The touch camera: a finger drags the floor under it, a release flicks, two fingers
// pinch to zoom about their midpoint.
#include "game/battle/input/CameraInputScheme.h"
#include "game/battle/hud/PointerInfo.h"

namespace hb {

class TouchInput : public CameraInputScheme {
public:
    float panSpeed = 5;
    float flickDecayFactor = 0.2f;

    [[nodiscard]] bool shouldActivate() const override;
    [[nodiscard]] bool isDefault() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    virtual void OnPress(PointerActionInfo& pointer);
    virtual void OnRelease(PointerActionInfo& pointer);
    virtual void OnDrag(PointerActionInfo& pointer);
    virtual void OnPinch(PinchInfo pinch);
    void DragPan(const TouchInfo& touch);
    void ReleaseFlick(const TouchInfo& touch);

private:
    void Pan(Vector3 delta);

    Vector3 m_FlickDirection{0};
    bool m_Subscribed = false;
};

}  // namespace hb
