#pragma once
// The sounds of a ridden horse: a hoof on the ground each time the gait animation sets a
// foot down (so the rhythm is the gait's own: four beats at a walk, two at a trot, the
// canter's three, the gallop's hind-hind-fore-fore), chosen by the ground below the horse
// (grass, dust, wood, stone); a jump, a landing as hard as the fall, and breath while the
// horse is winded. Feet that land together make one sound, placed at the first of them.
// Everything plays on `source`, a world source on the horse routed to the effects group.
#include "engine/audio/AudioSource.h"
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/content/Reflect.h"
#include "engine/riding/HorseGaitAnimator.h"
#include "engine/riding/HorseRider.h"
#include "game/audio/SimpleFXSynth.h"
#include "game/world/GroundSurface.h"

namespace hb {

class HoofBeats final : public Component {
    HB_REFLECT(HoofBeats)

public:
    Ref<HorseRider> rider;            // empty: the one on this object
    Ref<HorseGaitAnimator> animator;  // empty: the first one on this object or below it
    Ref<AudioSource> source;          // empty: the one on this object
    // Sound templates (templates/sounds/).
    Ref<SimpleFXSynth> grass;
    Ref<SimpleFXSynth> dust;
    Ref<SimpleFXSynth> wood;
    Ref<SimpleFXSynth> stone;
    Ref<SimpleFXSynth> jump;
    Ref<SimpleFXSynth> land;
    Ref<SimpleFXSynth> breath;
    float breathEvery = 2.4f;  // seconds between breaths while winded
    float rayHeight = 0.5f;    // the ground is looked for from this far above the horse's feet

    [[nodiscard]] SimpleFXSynth* HoofFor(Ground ground) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnFootDown(int leg);
    void OnJumped();
    void OnLanded(float fallSpeed);
    void Play(SimpleFXSynth* sound, float volume);

    Ref<HorseRider> m_Heard;             // the rider and animator subscribed to
    Ref<HorseGaitAnimator> m_HeardGait;
    EventToken m_FootToken = 0, m_JumpToken = 0, m_LandToken = 0;
    int64_t m_LastStepFrame = -1;
    float m_BreathLeft = 0;
};

}  // namespace hb
