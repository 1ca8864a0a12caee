/*
 * Two affectors: one slows agents inside a volume, the other pays income over time. The slowing
 * one listens to its volume from OnCreate to OnDestroy; enabling and disabling only touch the
 * ground visual. On entry it gives the agent's AgentSlower a factor and remembers that slower, and
 * on exit or destruction it takes the factor back. The income one drives a CurrencyGainer from its
 * frames and answers each payment with sound and particles.
 */
#include "game/battle/affectors/SlowAffector.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "game/battle/agents/AgentSlower.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/level/RandomAudioSource.h"
#include "game/battle/affectors/Targetter.h"

namespace hb {

HB_REGISTER(SlowAffector) {
    type.Base<PassiveAffector>();
    type.Field("slowFactor", &SlowAffector::slowFactor);
    type.Field("slowFactorFormat", &SlowAffector::slowFactorFormat);
    type.Field("enterParticleSystem", &SlowAffector::enterParticleSystem);
    type.Field("slowFxTemplate", &SlowAffector::slowFxTemplate);
    type.Field("audioSource", &SlowAffector::audioSource);
    type.Field("areaVisual", &SlowAffector::areaVisual);
}
HB_REGISTER(CurrencyAffector) {
    type.Base<Affector>();
    type.Field("currencyGainer", &CurrencyAffector::currencyGainer);
    type.Field("descriptionFormat", &CurrencyAffector::descriptionFormat);
    type.Field("audioSource", &CurrencyAffector::audioSource);
    type.Field("currencyParticleSystem", &CurrencyAffector::currencyParticleSystem);
}

void SlowAffector::OnCreate() { Subscribe(); }

void SlowAffector::OnEnable() {
    SceneObject* area = areaVisual.Get();
    if (!area) return;
    if (const Targetter* volume = towerTargetter.Get()) {
        Transform& t = area->GetTransform();
        // The scale is a diameter: a radius of 3 gives 6 along x and z, while the height is left
        // alone. It is worked out at each enabling, so a changed radius shows from then on.
        const float across = 2 * volume->effectRadius();
        t.SetLocalScale(Vector3{across, t.LocalScale().y, across});
    }
    area->SetActive(true);
}

void SlowAffector::OnDisable() {
    if (SceneObject* area = areaVisual.Get()) area->SetActive(false);
}

void SlowAffector::Subscribe() {
    Targetter* volume = towerTargetter.Get();
    if (!volume) return;
    volume->targetEntersRange.Subscribe(this, &SlowAffector::OnTargetEntersRange);
    volume->targetExitsRange.Subscribe(this, &SlowAffector::OnTargetExitsRange);
    // OnDestroy detaches from this remembered volume, even if towerTargetter points elsewhere by
    // then.
    m_Subscribed = volume;
}

void SlowAffector::OnTargetEntersRange(Targetable* target) {
    // The volume reports any valid target, but only an Agent can be slowed.
    auto* agent = dynamic_cast<Agent*>(target);
    if (!agent) return;
    // Overlapping slow fields share one slower per agent, and each adds its own factor to it.
    AgentSlower* slower = agent->GetComponent<AgentSlower>();
    if (!slower) slower = &agent->Owner().AddComponent<AgentSlower>();
    slower->Initialize(slowFactor, slowFxTemplate.Get(), agent->appliedEffectOffset, agent->appliedEffectScale);
    // An enemy that dies in the field leaves no exit behind, only its slower gone: those
    // entries are dropped before the list would grow, so it keeps to the enemies inside.
    if (m_Slowed.size() == m_Slowed.capacity())
        std::erase_if(m_Slowed, [](const Ref<AgentSlower>& entry) { return !entry; });
    m_Slowed.emplace_back(slower);
    if (ParticleSystem* particles = enterParticleSystem.Get()) particles->Play();
    if (RandomAudioSource* audio = audioSource.Get()) audio->PlayRandomClip();
}

void SlowAffector::OnTargetExitsRange(Targetable* target) {
    AgentSlower* slower = target->GetComponent<AgentSlower>();
    if (!slower) return;
    auto it = std::find(m_Slowed.begin(), m_Slowed.end(), Ref<AgentSlower>(slower));
    // Forgotten before the release, so OnDestroy does not release the same slow again. slowFactor
    // must not change while enemies are held, because RemoveSlow looks for that exact number.
    if (it != m_Slowed.end()) m_Slowed.erase(it);
    slower->RemoveSlow(slowFactor);
}

void SlowAffector::OnDestroy() {
    // Stop listening first, so no new slow arrives while the held ones are being released.
    if (Targetter* volume = m_Subscribed.Get()) {
        volume->targetEntersRange.Unsubscribe(this, &SlowAffector::OnTargetEntersRange);
        volume->targetExitsRange.Unsubscribe(this, &SlowAffector::OnTargetExitsRange);
    }
    // A replaced or sold slow tower lets go of everything it still holds.
    for (const Ref<AgentSlower>& entry : m_Slowed)
        if (AgentSlower* slower = entry.Get()) slower->RemoveSlow(slowFactor);
    m_Slowed.clear();
}

void CurrencyAffector::OnStart() {
    // Without a level the gainer gets no account and no timer, so the later ticks do nothing.
    if (LevelManager* level = LevelManager::instance()) {
        currencyGainer.Initialize(level->currency());
        currencyGainer.UpdateGainRate(currencyGainer.constantCurrencyGainRate);
    }
}

void CurrencyAffector::OnEnable() {
    // Repeated enabling must not subscribe twice, or each payment would play its effects twice.
    if (m_Listening) return;
    currencyGainer.currencyChanged.Subscribe(this, &CurrencyAffector::OnCurrencyChanged);
    m_Listening = true;
}

void CurrencyAffector::OnDisable() {
    if (!m_Listening) return;
    currencyGainer.currencyChanged.Unsubscribe(this, &CurrencyAffector::OnCurrencyChanged);
    m_Listening = false;
}

// The gainer has no clock of its own: a frame without this call brings the next payment no closer.
void CurrencyAffector::OnFrame() { currencyGainer.Tick(Time::DeltaTime()); }

void CurrencyAffector::OnCurrencyChanged(CurrencyChangeInfo /*info*/) {
    if (RandomAudioSource* audio = audioSource.Get()) audio->PlayRandomClip();
    if (ParticleSystem* particles = currencyParticleSystem.Get()) particles->Play();
}

}  // namespace hb
