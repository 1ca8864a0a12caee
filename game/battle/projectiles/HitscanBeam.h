#pragma once
// The visible line of an instant attack: while the attack on this object is armed, the
// `beam` (a child drawing a unit box) is stretched from the attack's origin to its
// target's aim point, `width` thick; between attacks it is hidden. It goes back to its
// pool with the attack, so a pooled beam holds nothing.
#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class HitscanAttack;
class Transform;

class HitscanBeam : public Component {
public:
    Ref<Transform> beam;
    float width = 0.15f;  // metres

protected:
    void OnCreate() override;
    // After every frame step, so a beam armed this frame is laid before it is drawn.
    void OnLateFrame() override;

private:
    void Show(bool shown);

    Ref<HitscanAttack> m_Attack;
};

}  // namespace hb
