#pragma once
// A handler that swings `hinge` (a gate leaf, a lever's handle) about its local up or
// right axis to `angle` degrees from where it started, over `duration` seconds. Another
// command during a swing turns it towards the new goal from where it is.
#include "engine/base/Ref.h"
#include "engine/base/Math.h"
#include "engine/content/WiredEvent.h"
#include "engine/scene/Routine.h"
#include "game/world/GameCommandHandler.h"

namespace hb {

class Transform;

enum class SwingAxis { Up, Right };

class SwingOnCommand final : public GameCommandHandler {
    HB_REFLECT(SwingOnCommand)

public:
    Ref<Transform> hinge;
    SwingAxis axis = SwingAxis::Up;
    float angle = 90;      // degrees from the start pose
    float duration = 1;    // seconds
    WiredEvent swung;      // when the swing starts (a creak)

    void PerformInteraction() override;
    [[nodiscard]] bool IsSwinging() const noexcept { return m_Swinging; }

protected:
    void OnStart() override;

private:
    Routine Swing();

    Quaternion m_Rest{1, 0, 0, 0};
    bool m_Swinging = false;
    RoutineHandle m_Routine;
};

}  // namespace hb
