/*
 * Samples the player's controls each frame and serves them to readers, including the rider's
 * controller. OnCreate registers the instance and makes it the rider's source, OnFrame stores the
 * raw values, and the getters apply the block when read. An attack press starts the AttackPulse
 * routine, which holds m_Attack on for a short time.
 */
#include "game/world/PlayerInput.h"

#include "engine/base/Errors.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/quests/TouchInput.h"

namespace hb {

HB_REGISTER(PlayerInput) {
    type.Base<Component>();
    type.Field("playerControllerInputBlocked", &PlayerInput::playerControllerInputBlocked);
    type.Method("ReleaseControl", &PlayerInput::ReleaseControl);
    type.Method("GainControl", &PlayerInput::GainControl);
}

Ref<PlayerInput> PlayerInput::s_Instance;

PlayerInput* PlayerInput::Instance() noexcept { return s_Instance.Get(); }

void PlayerInput::OnCreate() {
    m_AttackInputWait = WaitSeconds{k_AttackInputDuration};
    // The check comes before both registrations, so a refused duplicate takes over neither the
    // instance nor the rider's source.
    if (PlayerInput* registered = s_Instance.Get(); registered && registered != this)
        throw InvalidOperationError("There cannot be more than one PlayerInput script.  The instances are " +
                                    registered->Owner().name + " and " + Owner().name + ".");
    s_Instance = this;
    RiderInput::SetSource(this);
}

void PlayerInput::OnDestroy() {
    // Clears the source only if it is still this one, so destroying a duplicate does not cut off
    // the registered instance.
    if (RiderInput::Source() == this) RiderInput::SetSource(nullptr);
}

void PlayerInput::OnFrame() {
    m_Movement = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    m_Camera = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
    m_Jump = Input::GetButton("Jump");
    // On-screen buttons of the same names count as the buttons (the touch layer).
    if (TouchInput::GetButtonDown("Fire1")) {
        // The old routine would otherwise end the new pulse early: with presses at 0 and 0.02
        // seconds, it would clear the flag at about 0.03 instead of 0.05.
        if (m_AttackWaitRoutine) StopRoutine(m_AttackWaitRoutine);
        m_AttackWaitRoutine = StartRoutine(AttackPulse());
    }
    m_Pause = TouchInput::GetButtonDown("Pause");
}

void PlayerInput::OnDisable() {
    // Switching the object off stops the pulse's routine; it must not leave the pulse on.
    if (!Owner().ActiveInHierarchy()) {
        m_Attack = false;
        // Drops the handle of the stopped routine, so the next press starts afresh.
        m_AttackWaitRoutine = {};
    }
}

Routine PlayerInput::AttackPulse() {
    m_Attack = true;
    co_await m_AttackInputWait;
    m_Attack = false;
}

Vector2 PlayerInput::MoveInput() const noexcept { return Blocked() ? Vector2{0} : m_Movement; }

Vector2 PlayerInput::CameraInput() const noexcept { return Blocked() ? Vector2{0} : m_Camera; }

bool PlayerInput::JumpInput() const noexcept { return m_Jump && !Blocked(); }

bool PlayerInput::Attack() const noexcept { return m_Attack && !Blocked(); }

}  // namespace hb
