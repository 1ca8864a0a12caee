#pragma once
// The one place the player's controls are read. Once a frame it samples movement, camera,
// jump, attack and pause and keeps them for the rest of the frame; readers get neutral
// values while either block is set: the designer's `playerControllerInputBlocked`, or the
// external block that cutscenes and scripted sequences take (ReleaseControl) and give back
// (GainControl). Sampling goes on under a block, so values are current when it lifts.
// Pause is never blocked. Switched off (a cutscene track does that) it does not sample,
// and every reader, pause included, gets neutral values until it is on again: a sample
// kept from before would go on steering the rider under the cutscene.
//
// The attack button becomes a pulse of k_AttackInputDuration, so a reader that samples at
// another rate still sees a single press; a press during a pulse starts it over.
//
// The rider's controller takes its movement and jump from here (RiderInput's source).
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/Reflect.h"
#include "engine/riding/RiderInput.h"
#include "engine/scene/Routine.h"

namespace hb {

class PlayerInput final : public Component, public RiderInputSource {
    HB_REFLECT(PlayerInput)

public:
    bool playerControllerInputBlocked = false;

    // The registered instance, or null (also once it has been destroyed).
    [[nodiscard]] static PlayerInput* Instance() noexcept;

    [[nodiscard]] Vector2 MoveInput() const noexcept;
    [[nodiscard]] Vector2 CameraInput() const noexcept;
    [[nodiscard]] bool JumpInput() const noexcept;
    [[nodiscard]] bool Attack() const noexcept;
    [[nodiscard]] bool Pause() const noexcept { return m_Pause && IsActiveAndEnabled(); }

    // True while the external block is not set; the designer's flag does not count.
    [[nodiscard]] bool HaveControl() const noexcept { return !m_ExternalInputBlocked; }
    void ReleaseControl() noexcept { m_ExternalInputBlocked = true; }
    void GainControl() noexcept { m_ExternalInputBlocked = false; }

    [[nodiscard]] Vector2 RiderMove() const override { return MoveInput(); }
    [[nodiscard]] bool RiderJumpHeld() const override { return JumpInput(); }
    [[nodiscard]] bool RiderControlsBlocked() const override { return Blocked(); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    [[nodiscard]] bool Blocked() const noexcept {
        // A hold on the rider's controls (a cutscene, a fly-over, a pause overlay) holds the
        // camera, jump and attack with them.
        return playerControllerInputBlocked || m_ExternalInputBlocked || !IsActiveAndEnabled() || RiderInput::IsBlocked();
    }

    Vector2 m_Movement{0};
    Vector2 m_Camera{0};
    bool m_Jump = false;
    bool m_Attack = false;
    bool m_Pause = false;
    bool m_ExternalInputBlocked = false;

private:
    Routine AttackPulse();

    static constexpr float k_AttackInputDuration = 0.03f;
    static Ref<PlayerInput> s_Instance;
    WaitSeconds m_AttackInputWait{0};
    RoutineHandle m_AttackWaitRoutine;
};

}  // namespace hb
