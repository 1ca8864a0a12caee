/*
 * Drives scale and colour from one age: enabling rewinds it to zero and applies the start look at
 * once, then each frame adds the frame time and blends by age over duration until that is reached.
 */
#include "game/battle/projectiles/EffectPulse.h"

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(EffectPulse) {
    type.Base<Component>();
    type.Field("duration", &EffectPulse::duration);
    type.Field("startScale", &EffectPulse::startScale);
    type.Field("endScale", &EffectPulse::endScale);
    type.Field("startColour", &EffectPulse::startColour);
    type.Field("endColour", &EffectPulse::endColour);
}

void EffectPulse::OnCreate() {
    if (auto* renderer = GetComponent<MeshRenderer>()) m_Material = &renderer->GetMaterial(0);
}

void EffectPulse::OnEnable() {
    m_Age = 0;
    Apply(0);
}

void EffectPulse::OnFrame() {
    if (m_Age >= duration) return;
    m_Age += Time::DeltaTime();
    // With a duration of 0.3, an age of 0.15 gives t = 0.5.
    Apply(duration > 0 ? m_Age / duration : 1);
}

void EffectPulse::Apply(float t) {
    GetTransform().SetLocalScale(math::Lerp(startScale, endScale, t));
    Material* material = m_Material.Get();
    if (!material) return;
    const Color colour = math::Lerp(startColour, endColour, t);
    material->color = colour;
    // Alpha scales the emission too: red 1 at alpha 0.25 emits 0.25.
    material->emissionColor = {colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, 1};
}

}  // namespace hb
