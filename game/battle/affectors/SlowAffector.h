#pragma once
// Slows every enemy inside its volume to `slowFactor` of its speed (the strongest slow
// holding an enemy wins). Works through the volume whether enabled or not; when the
// affector goes (sold, upgraded) every enemy it slowed gets its slow back. While it is
// enabled (the waves run) its `areaVisual` lies on the ground as wide as its reach.
#include <string>
#include <vector>

#include "game/battle/affectors/Affector.h"
#include "game/battle/affectors/CurrencyGainer.h"

namespace hb {

class AgentSlower;
class RandomAudioSource;
class ParticleSystem;
class SceneObject;
class Targetable;

class SlowAffector : public PassiveAffector {
public:
    float slowFactor = 0.6f;
    std::string slowFactorFormat = "<b>Slow Factor:</b> {0}";
    Ref<ParticleSystem> enterParticleSystem;
    Ref<SceneObject> slowFxTemplate;
    Ref<RandomAudioSource> audioSource;
    Ref<SceneObject> areaVisual;  // a flat disc of unit diameter; may be empty

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTargetEntersRange(Targetable* target);
    void OnTargetExitsRange(Targetable* target);
    void Subscribe();

    Ref<Targetter> m_Subscribed;
    // The slows this affector holds, to let go at the end. A slower that reset itself (its
    // agent left the battle) is destroyed, and its entry goes empty.
    std::vector<Ref<AgentSlower>> m_Slowed;
};

// Income while the waves run: the gainer pays into the level's money on its rate.
class CurrencyAffector : public Affector {
public:
    CurrencyGainer currencyGainer;
    std::string descriptionFormat = "<b>Produces</b> {1} at {2} units per second";
    Ref<RandomAudioSource> audioSource;
    Ref<ParticleSystem> currencyParticleSystem;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnCurrencyChanged(CurrencyChangeInfo info);
    bool m_Listening = false;
};

}  // namespace hb
