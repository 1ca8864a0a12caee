/*
 * Lays a box between two points in the late frame step, reading origin and target from the attack
 * beside it; no live target or no length hides the box instead.
 */
#include "game/battle/projectiles/HitscanBeam.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/health/Targetable.h"
#include "game/battle/projectiles/HitscanAttack.h"

namespace hb {

HB_REGISTER(HitscanBeam) {
    type.Base<Component>();
    type.Field("beam", &HitscanBeam::beam);
    type.Field("width", &HitscanBeam::width);
}

void HitscanBeam::OnCreate() {
    m_Attack = GetComponent<HitscanAttack>();
    Show(false);
}

void HitscanBeam::OnLateFrame() {
    const HitscanAttack* attack = m_Attack.Get();
    const Targetable* target = attack ? attack->target() : nullptr;
    Transform* line = beam.Get();
    if (!line) return;
    if (!target || !target->IsActiveAndEnabled()) {
        Show(false);
        return;
    }
    const Vector3 from = attack->origin();
    const Vector3 to = target->position();
    const float length = math::Distance(from, to);
    if (length <= 0) {
        Show(false);
        return;
    }
    // The box is centred on its position, so it sits midway with its depth scaled to the full
    // distance: from z 0 to z 4 it stands at z 2 with length 4.
    line->SetPosition((from + to) * 0.5f);
    line->LookAt(to);
    line->SetLocalScale(Vector3{width, width, length});
    Show(true);
}

void HitscanBeam::Show(bool shown) {
    Transform* line = beam.Get();
    if (line && line->Owner().ActiveSelf() != shown) line->Owner().SetActive(shown);
}

}  // namespace hb
