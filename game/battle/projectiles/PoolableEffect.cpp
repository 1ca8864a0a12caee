/*
 * Switches a set of particle systems and trails on or off as one, with a flag that makes repeated
 * calls do nothing. The systems are gathered once at creation, so children added later are not
 * covered. Going back to the pool turns the effect off; whoever takes it out must turn it on
 * again. A small selector beside it activates one of two particle objects.
 */
#include "game/battle/projectiles/PoolableEffect.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Trail.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(PoolableEffect) { type.Base<Poolable>(); }
HB_REGISTER(MobileParticleSelector) {
    type.Base<Component>();
    type.Field("defaultParticles", &MobileParticleSelector::defaultParticles);
    type.Field("mobileParticles", &MobileParticleSelector::mobileParticles);
}

void PoolableEffect::OnCreate() {
    for (ParticleSystem* p : Owner().GetComponentsInChildren<ParticleSystem>(true)) m_Systems.emplace_back(p);
    for (Trail* t : Owner().GetComponentsInChildren<Trail>(true)) m_Trails.emplace_back(t);
    // Counts the systems as on from the start, so a first TurnOnAllSystems does nothing and a
    // first TurnOffAllSystems takes effect.
    m_EffectsEnabled = true;
}

void PoolableEffect::Repool() {
    Poolable::Repool();
    TurnOffAllSystems();
}

// Leaves the trails and the enabled flag alone, so a later Repool still clears everything.
void PoolableEffect::StopAll() {
    for (const Ref<ParticleSystem>& p : m_Systems)
        if (ParticleSystem* system = p.Get()) system->Stop();
}

void PoolableEffect::TurnOffAllSystems() {
    if (!m_EffectsEnabled) return;
    for (const Ref<ParticleSystem>& p : m_Systems) {
        if (ParticleSystem* system = p.Get()) {
            system->Clear();
            system->SetEmissionEnabled(false);
        }
    }
    for (const Ref<Trail>& t : m_Trails) {
        if (Trail* trail = t.Get()) {
            trail->Clear();
            trail->emitting = false;
        }
    }
    m_EffectsEnabled = false;
}

void PoolableEffect::TurnOnAllSystems() {
    if (m_EffectsEnabled) return;
    for (const Ref<ParticleSystem>& p : m_Systems) {
        if (ParticleSystem* system = p.Get()) {
            // Cleared before emission resumes, so nothing left from the last use shows at the new
            // place.
            system->Clear();
            system->SetEmissionEnabled(true);
        }
    }
    for (const Ref<Trail>& t : m_Trails) {
        if (Trail* trail = t.Get()) {
            trail->Clear();
            trail->emitting = true;
        }
    }
    m_EffectsEnabled = true;
}

// The game is built for phones: the mobile set is always the one shown.
void MobileParticleSelector::OnCreate() {
    if (ParticleSystem* fallback = defaultParticles.Get()) fallback->Owner().SetActive(false);
    // Activated second, so if both references name one object it ends up shown.
    if (ParticleSystem* chosen = mobileParticles.Get()) chosen->Owner().SetActive(true);
}

}  // namespace hb
