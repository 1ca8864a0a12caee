/*
 * Makes a set of materials glow briefly after a hit. OnCreate records each material with its
 * untouched emission, OnHit starts the countdown at full strength, OnFrame lowers it, and Apply
 * works out each colour from the recorded one. Since nothing is added to an already tinted colour,
 * a second hit restarts the glow and doesn't pile up.
 */
#include "game/battle/health/HitTint.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/battle/health/DamageableBehaviour.h"

namespace hb {

HB_REGISTER(HitTint) {
    type.Base<Component>();
    type.Field("damageableBehaviour", &HitTint::damageableBehaviour);
    type.Field("renderers", &HitTint::renderers);
    type.Field("tintColour", &HitTint::tintColour);
    type.Field("duration", &HitTint::duration);
}

void HitTint::OnCreate() {
    if (!damageableBehaviour) damageableBehaviour = GetComponent<DamageableBehaviour>();
    m_Tinted.reserve(renderers.size());
    for (const Ref<MeshRenderer>& entry : renderers)
        if (MeshRenderer* renderer = entry.Get()) {
            Material& own = renderer->GetMaterial(0);
            // The emission has to be read before the first tint, as each later restore goes back
            // to this value.
            m_Tinted.push_back({&own, own.emissionColor});
        }
}

void HitTint::OnEnable() {
    if (DamageableBehaviour* damageable = damageableBehaviour.Get()) {
        damageable->hit.Subscribe(this, &HitTint::OnHit);
        // Remembers whom to unsubscribe from, in case the public field changes while enabled.
        m_Listening = damageable;
    }
}

void HitTint::OnDisable() {
    if (DamageableBehaviour* damageable = m_Listening.Get()) damageable->hit.Unsubscribe(this, &HitTint::OnHit);
    m_Listening = nullptr;
    m_Remaining = 0;
    // Needed because OnFrame returns early once the countdown is 0 and would leave a half-faded
    // tint in place.
    Apply(0);
}

void HitTint::OnHit(HitInfo info) {
    // A refused hit or one on the dead changes nothing, and shows nothing.
    if (info.healthChangeInfo.healthDifference() >= 0) return;
    // A hit during the fade starts the full duration again.
    m_Remaining = duration;
    Apply(1);
}

void HitTint::OnFrame() {
    if (m_Remaining <= 0) return;
    m_Remaining -= Time::DeltaTime();
    // With a duration of 0.18 and 0.09 seconds left, the strength is 0.5. The step that passes the
    // end applies exactly 0, which brings back the recorded look.
    Apply(duration > 0 && m_Remaining > 0 ? m_Remaining / duration : 0);
}

void HitTint::Apply(float strength) {
    for (const Tinted& tinted : m_Tinted) {
        Material* material = tinted.material.Get();
        if (!material) continue;
        const Color own = tinted.ownEmission;
        // At strength 0.5 a tint red of 1 adds 0.5 to the material's red; alpha stays its own.
        material->emissionColor = {own.r + tintColour.r * strength, own.g + tintColour.g * strength,
                                   own.b + tintColour.b * strength, own.a};
    }
}

}  // namespace hb
