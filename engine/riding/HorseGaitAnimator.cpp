#include "engine/riding/HorseGaitAnimator.h"

#include "engine/content/TypeRegistry.h"

#include <cmath>

#include "engine/base/SceneObject.h"
#include "engine/riding/HorseRider.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(HorseGaitAnimator) {
    type.Base<Component>();
    type.Field("rider", &HorseGaitAnimator::rider);
    type.Field("frontLeft", &HorseGaitAnimator::frontLeft);
    type.Field("frontRight", &HorseGaitAnimator::frontRight);
    type.Field("hindLeft", &HorseGaitAnimator::hindLeft);
    type.Field("hindRight", &HorseGaitAnimator::hindRight);
    type.Field("neck", &HorseGaitAnimator::neck);
    type.Field("tail", &HorseGaitAnimator::tail);
    type.Field("body", &HorseGaitAnimator::body);
    type.Field("blendTime", &HorseGaitAnimator::blendTime);
}

const HorseGaitAnimator::Pose& HorseGaitAnimator::PoseFor(Gait gait) noexcept {
    // Footfall offsets from how horses move: the walk sets each foot down in turn, the trot
    // moves diagonal pairs together, the canter (on the right lead) lands the left hind, the
    // diagonal pair, the right fore and then hangs in the air as long as two beats, and the
    // gallop lands hind, hind, fore, fore.
    static const Pose k_Stand{0.0f, 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}};
    static const Pose k_Walk{0.9f, 18.0f, 5.0f, 0.02f, {0.0f, 0.5f, 0.75f, 0.25f}};
    static const Pose k_Trot{1.45f, 28.0f, 3.0f, 0.07f, {0.0f, 0.5f, 0.5f, 0.0f}};
    static const Pose k_Canter{1.75f, 35.0f, 7.0f, 0.1f, {0.75f, 0.5f, 0.0f, 0.75f}};
    static const Pose k_Gallop{2.1f, 42.0f, 9.0f, 0.12f, {0.55f, 0.65f, 0.0f, 0.12f}};
    switch (gait) {
        case Gait::Walk: return k_Walk;
        case Gait::Trot: return k_Trot;
        case Gait::Canter: return k_Canter;
        case Gait::Gallop: return k_Gallop;
        case Gait::Stand: break;
    }
    return k_Stand;
}

Gait HorseGaitAnimator::LegGaitFor(const Pace& pace) noexcept {
    const float top = pace.trotSpeed + (pace.gallopSpeed - pace.trotSpeed) * k_CanterTop;
    return pace.gait == Gait::Gallop && std::fabs(pace.speed) < top ? Gait::Canter : pace.gait;
}

Transform* HorseGaitAnimator::Leg(int leg) const {
    return leg >= 0 && leg < 4 ? Legs()[static_cast<size_t>(leg)] : nullptr;
}

// m_LegRest, m_Offsets and m_LegAngles share this order, and OnFrame takes the first two as
// forelegs.
std::array<Transform*, 4> HorseGaitAnimator::Legs() const {
    return {frontLeft.Get(), frontRight.Get(), hindLeft.Get(), hindRight.Get()};
}

void HorseGaitAnimator::OnStart() {
    if (!rider) rider = Owner().GetComponentInParent<HorseRider>();
    const auto legs = Legs();
    // Captured once, before any animation: OnFrame builds on these values, so its offsets never
    // pile up from frame to frame.
    for (size_t i = 0; i < legs.size(); ++i)
        if (legs[i]) m_LegRest[i] = legs[i]->LocalRotation();
    if (neck) m_NeckRest = neck->LocalRotation();
    if (tail) m_TailRest = tail->LocalRotation();
    if (body) m_BodyRest = body->LocalPosition();
}

HorseGaitAnimator::Pace HorseGaitAnimator::CurrentPace() const {
    if (m_Following) return m_Pace;
    const HorseRider* r = rider.Get();
    if (!r) return {};
    return {r->CurrentGait(), r->Speed(), r->trotSpeed, r->gallopSpeed, !r->IsGrounded() && !r->IsDown(), r->IsDown()};
}

void HorseGaitAnimator::OnFrame() {
    const Pace pace = CurrentPace();
    const float dt = Time::DeltaTime();
    const Gait gait = LegGaitFor(pace);
    m_LegGait = gait;
    const Pose& pose = PoseFor(gait);
    const bool airborne = pace.airborne;

    // Easing every parameter towards the new gait's keeps a change of pace from snapping.
    const float k = blendTime > 0 ? 1.0f - std::exp(-dt / blendTime) : 1.0f;
    m_Swing = math::LerpUnclamped(m_Swing, pose.swing, k);
    m_Nod = math::LerpUnclamped(m_Nod, pose.nod, k);
    m_Bob = math::LerpUnclamped(m_Bob, pose.bob, k);
    m_Fold = math::LerpUnclamped(m_Fold, airborne ? 1.0f : 0.0f, k * 2);
    for (size_t i = 0; i < 4; ++i) m_Offsets[i] = math::LerpUnclamped(m_Offsets[i], pose.offsets[i], k);
    // Stride rate follows speed within a gait, so a faster trot looks faster.
    float rate = pose.strideRate;
    if (gait != Gait::Stand)
        rate *= math::Clamp(std::fabs(pace.speed) / std::max(0.1f, pace.gallopSpeed * 0.5f), 0.6f, 1.4f);
    m_Rate = math::LerpUnclamped(m_Rate, rate, k);
    const float step = m_Rate * dt;
    const float before = m_Phase;
    m_Phase = math::Repeat(m_Phase + step, 1.0f);
    if (gait != Gait::Stand && !airborne && !pace.down && step > 0) {
        for (int leg = 0; leg < 4; ++leg) {
            // How far on from this frame's start the leg's touch-down lies.
            const float ahead = math::Repeat(k_FootDownAt - before - m_Offsets[static_cast<size_t>(leg)], 1.0f);
            if (ahead < step) footDown.Raise(leg);
        }
    }

    const auto legs = Legs();
    constexpr float k_Tau = 2 * math::kPi;
    for (size_t i = 0; i < legs.size(); ++i) {
        const float swing = m_Swing * std::sin((m_Phase + m_Offsets[i]) * k_Tau);
        // Folded for a jump: forelegs tuck back, hind legs reach forward.
        const float folded = i < 2 ? -55.0f : 35.0f;
        m_LegAngles[i] = math::LerpUnclamped(swing, folded, m_Fold);
        if (legs[i]) legs[i]->SetLocalRotation(m_LegRest[i] * math::Euler(m_LegAngles[i], 0, 0));
    }
    const float beat = std::sin(m_Phase * 2 * k_Tau);
    if (neck) neck->SetLocalRotation(m_NeckRest * math::Euler(m_Nod * beat, 0, 0));
    if (tail) tail->SetLocalRotation(m_TailRest * math::Euler(m_Swing * 0.3f * std::sin(m_Phase * k_Tau), 0, 0));
    if (body) body->SetLocalPosition(m_BodyRest + Vector3{0, m_Bob * std::fabs(beat), 0});
}

}  // namespace hb
