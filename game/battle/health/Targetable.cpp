/*
 * Measures how fast the aim point moves, by comparing its position from one physics step to the
 * next. Every measurement goes through position(), so it follows the target transform when one is
 * set.
 */
#include "game/battle/health/Targetable.h"

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(Targetable) {
    type.Base<DamageableBehaviour>();
    type.Field("targetTransform", &Targetable::targetTransform);
}

Transform& Targetable::targetableTransform() const {
    Transform* aim = targetTransform.Get();
    return aim ? *aim : GetTransform();
}

Vector3 Targetable::position() const { return targetableTransform().Position(); }

void Targetable::OnCreate() {
    DamageableBehaviour::OnCreate();
    // Makes the first step measure from the real position and not from zero, which would look like
    // a huge speed.
    ResetPositionData();
}

void Targetable::ResetPositionData() {
    m_CurrentPosition = m_PreviousPosition = position();
}

void Targetable::OnPhysicsStep() {
    m_CurrentPosition = position();
    // Moving 0.1 units in a step of 0.02 seconds gives 5 units per second. The previous position
    // may be overwritten only after this.
    SetVelocity((m_CurrentPosition - m_PreviousPosition) / Time::FixedDeltaTime());
    m_PreviousPosition = m_CurrentPosition;
}

}  // namespace hb
