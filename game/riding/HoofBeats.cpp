/*
 * Plays the sounds of a ridden horse in answer to events from the gait animator and the rider; the
 * breath alone is timed frame by frame. OnEnable fills in unset references and subscribes,
 * remembering in m_HeardGait and m_Heard which objects it subscribed to. OnDisable unsubscribes
 * from those, so changing the public references in between does not leave a handler behind. A
 * foot-down event takes its sound from the ground and its volume from the gait, and a missing
 * sound or source just means silence.
 */
#include "game/riding/HoofBeats.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(HoofBeats) {
    type.Base<Component>();
    type.Field("rider", &HoofBeats::rider);
    type.Field("animator", &HoofBeats::animator);
    type.Field("source", &HoofBeats::source);
    type.Field("grass", &HoofBeats::grass);
    type.Field("dust", &HoofBeats::dust);
    type.Field("wood", &HoofBeats::wood);
    type.Field("stone", &HoofBeats::stone);
    type.Field("jump", &HoofBeats::jump);
    type.Field("land", &HoofBeats::land);
    type.Field("breath", &HoofBeats::breath);
    type.Field("breathEvery", &HoofBeats::breathEvery);
    type.Field("rayHeight", &HoofBeats::rayHeight);
}

namespace {

// A walk is set down gently, a gallop hard.
float StepVolume(Gait gait) {
    switch (gait) {
        case Gait::Walk: return 0.55f;
        case Gait::Trot: return 0.75f;
        case Gait::Canter: return 0.9f;
        case Gait::Gallop: return 1.0f;
        case Gait::Stand: break;
    }
    // Zero is what OnFootDown takes as no sound at all, so a leg event while standing stays
    // silent.
    return 0.0f;
}

}  // namespace

void HoofBeats::OnEnable() {
    if (!rider) rider = GetComponent<HorseRider>();
    if (!animator) animator = Owner().GetComponentInChildren<HorseGaitAnimator>();
    if (!source) source = GetComponent<AudioSource>();
    if (HorseGaitAnimator* gait = animator.Get()) {
        m_HeardGait = gait;
        // The handlers capture `this`, so the subscriptions must not outlive the component; the
        // tokens kept here are what OnDisable needs to end them.
        m_FootToken = gait->footDown.Subscribe([this](int leg) { OnFootDown(leg); });
    }
    if (HorseRider* r = rider.Get()) {
        m_Heard = r;
        m_JumpToken = r->jumped.Subscribe([this] { OnJumped(); });
        m_LandToken = r->landed.Subscribe([this](float speed) { OnLanded(speed); });
    }
}

void HoofBeats::OnDisable() {
    if (HorseGaitAnimator* gait = m_HeardGait.Get()) gait->footDown.Unsubscribe(m_FootToken);
    if (HorseRider* r = m_Heard.Get()) {
        r->jumped.Unsubscribe(m_JumpToken);
        r->landed.Unsubscribe(m_LandToken);
    }
    m_HeardGait = nullptr;
    m_Heard = nullptr;
    m_FootToken = m_JumpToken = m_LandToken = 0;
}

SimpleFXSynth* HoofBeats::HoofFor(Ground ground) const {
    switch (ground) {
        case Ground::Dust: return dust.Get();
        case Ground::Wood: return wood.Get();
        case Ground::Stone: return stone.Get();
        case Ground::Grass: break;
    }
    // Grass is returned after the switch, so a ground value without a case of its own also gets a
    // hoof sound.
    return grass.Get();
}

void HoofBeats::Play(SimpleFXSynth* sound, float volume) {
    AudioSource* out = source.Get();
    if (!sound || !out || volume <= 0) return;
    out->PlayOneShot(&sound->RenderedClip(), volume);
}

void HoofBeats::OnFootDown(int leg) {
    const int64_t frame = Time::FrameCount();
    // The first foot of a frame claims it and later ones are dropped. The frame is claimed before
    // the sound and volume are checked, so a silent first foot uses it up too.
    if (frame == m_LastStepFrame) return;
    m_LastStepFrame = frame;
    const HorseGaitAnimator* gait = m_HeardGait.Get();
    const Gait pace = gait ? gait->LegGait() : Gait::Walk;
    // The horse's own shapes sit on its layer; the ray looks past them.
    const LayerMask layers = k_DefaultQueryLayers & ~LayerBit(Owner().layer);
    // Starting above the horse's position lets the ray meet ground that is level with the feet or
    // slightly higher. When it finds none, the step sounds as on grass.
    const Ground ground = GroundBelow(GetTransform().Position() + math::kUp * rayHeight, layers).value_or(Ground::Grass);
    Log::Debug("[HOOVES] {} on {}, leg {}", hb::ToString(pace), hb::ToString(ground), leg);
    SimpleFXSynth* hoof = HoofFor(ground);
    AudioSource* out = source.Get();
    const float volume = StepVolume(pace);
    if (!hoof || !out || volume <= 0) return;
    // Heard where the hoof strikes: a little to the side of the horse's middle.
    const Transform* foot = gait ? gait->Leg(leg) : nullptr;
    if (foot) out->PlayOneShotAt(&hoof->RenderedClip(), foot->Position(), volume);
    else out->PlayOneShot(&hoof->RenderedClip(), volume);
}

void HoofBeats::OnJumped() {
    Log::Debug("[HOOVES] jump");
    Play(jump.Get(), 1.0f);
}

void HoofBeats::OnLanded(float fallSpeed) {
    Log::Debug("[HOOVES] landing at {:.1f} m/s", fallSpeed);
    // Each metre per second adds an eighth to a base of 0.4: a fall at 2 m/s plays at 0.65, and
    // from 4.8 m/s on the volume stays at 1.
    Play(land.Get(), std::clamp(0.4f + fallSpeed / 8.0f, 0.4f, 1.0f));
}

void HoofBeats::OnFrame() {
    const HorseRider* r = rider.Get();
    if (!r || !r->IsWinded()) {
        // With the timer held at zero, the first breath comes in the very frame the horse becomes
        // winded, not breathEvery seconds later.
        m_BreathLeft = 0;
        return;
    }
    m_BreathLeft -= Time::DeltaTime();
    if (m_BreathLeft > 0) return;
    // Set afresh rather than added to, so a long frame brings one breath and no burst to catch up.
    m_BreathLeft = breathEvery;
    Log::Debug("[HOOVES] breath");
    Play(breath.Get(), 1.0f);
}

}  // namespace hb
