/*
 * Turns a hinge to a goal pose over time when a command arrives. The goal is built from the stored
 * rest pose, and each command replaces the routine still running with one that begins at the
 * hinge's current pose.
 */
#include "game/world/SwingOnCommand.h"

#include <algorithm>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(SwingOnCommand) {
    RegisterEnum<SwingAxis>({{"Up", SwingAxis::Up}, {"Right", SwingAxis::Right}});
    type.Base<GameCommandHandler>();
    type.Field("hinge", &SwingOnCommand::hinge);
    type.Field("axis", &SwingOnCommand::axis);
    type.Field("angle", &SwingOnCommand::angle);
    type.Field("duration", &SwingOnCommand::duration);
    type.Field("swung", &SwingOnCommand::swung);
}

void SwingOnCommand::OnStart() {
    if (Transform* t = hinge.Get()) m_Rest = t->LocalRotation();
}

void SwingOnCommand::PerformInteraction() {
    if (!hinge) return;
    if (!HasStarted()) OnStart();
    StopRoutine(m_Routine);
    m_Routine = StartRoutine(Swing());
    swung.Invoke();
}

Routine SwingOnCommand::Swing() {
    m_Swinging = true;
    const Vector3 around = axis == SwingAxis::Up ? math::kUp : Vector3{1, 0, 0};
    // Multiplying on the right turns about the hinge's own axis. Because the goal starts from
    // m_Rest, a second command with angle 90 aims at 90 degrees again, not 180.
    const Quaternion goal = m_Rest * glm::angleAxis(glm::radians(angle), around);
    const Quaternion from = hinge->LocalRotation();
    for (float t = 0; t < duration; t += Time::DeltaTime()) {
        if (Transform* h = hinge.Get()) h->SetLocalRotation(glm::slerp(from, goal, std::clamp(t / duration, 0.0f, 1.0f)));
        co_await NextFrame{};
    }
    // The loop ends before it writes t = duration, so the exact goal is set here; with a duration
    // of 0 this is the whole swing.
    if (Transform* h = hinge.Get()) h->SetLocalRotation(goal);
    m_Swinging = false;
}

}  // namespace hb
