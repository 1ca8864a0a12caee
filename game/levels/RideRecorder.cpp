/*
 * Samples the ridden horse at fixed times and offers the ride once it is won. Each late frame Look
 * reads the horse, Sample fills in the sample times reached since the last frame, and checkpoint
 * passes are stamped with the same clock. Finish then adds the result, the horse and its
 * decorations. RideGhost reads the recording back, so both must agree on checkpoint order and
 * decoration bits.
 */
#include "game/levels/RideRecorder.h"

#include "engine/content/TypeRegistry.h"

#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/riding/HorseRider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/MyEndGameScreen.h"
#include "game/replay/BestRide.h"
#include "game/stable/WornDecorations.h"

namespace hb {

HB_REGISTER(RideRecorder) {
    type.Base<Component>();
    type.Field("checkpoints", &RideRecorder::checkpoints);
    type.Field("stars", &RideRecorder::stars);
    type.Field("race", &RideRecorder::race);
}

void RideRecorder::OnStart() { m_Passes.Poll(checkpoints.Get()); }

RideSample RideRecorder::Look() const {
    const HorseRider& horse = *m_Horse;
    return {horse.GetTransform().Position(), horse.Heading(), horse.CurrentGait(),
            !horse.IsGrounded() && !horse.IsDown(), horse.IsDown()};
}

void RideRecorder::Sample(float now) {
    const RideSample current = Look();
    // The first look has no predecessor, so it serves as both ends. Sample times already past then
    // all get this first pose: at 20 samples a second, a first frame at 0.12 s fills 0, 0.05 and
    // 0.10.
    if (m_LastTime < 0) {
        m_Last = current;
        m_LastTime = now;
    }
    // The samples fall between frames: each is placed between the last frame's look and this
    // one's, so the ride is the same at any frame rate.
    while (m_Ride.samples.size() < RideRecording::k_MaxSamples) {
        // Derived from the sample count and not summed up, so rounding errors do not build up over
        // the ride.
        const float at = static_cast<float>(m_Ride.samples.size()) / RideRecording::k_SampleRate;
        if (at > now) break;
        const float t = now > m_LastTime ? math::Clamp01((at - m_LastTime) / (now - m_LastTime)) : 1.0f;
        // Gait and the airborne and down flags cannot be blended, so they come from the nearer
        // look. Between looks at 0.98 and 1.02, the sample for 1.00 has t = 0.5: the current gait
        // at the middle position.
        RideSample sample = t < 0.5f ? m_Last : current;
        sample.position = math::Lerp(m_Last.position, current.position, t);
        // Turns by the angle difference, since a plain blend would swing the long way round where
        // the heading wraps.
        sample.yaw = m_Last.yaw + math::DeltaAngle(m_Last.yaw, current.yaw) * t;
        m_Ride.samples.push_back(sample);
    }
    m_Last = current;
    m_LastTime = now;
}

void RideRecorder::OnLateFrame() {
    if (m_Finished) return;
    if (!m_Horse) m_Horse = HorseRider::Current();
    if (!m_Horse) return;
    const float now = Time::TimeSinceSceneLoad();
    // Sampling and checkpoints come before the result is tested, so the winning frame is still
    // part of the ride.
    Sample(now);
    for (int passed = m_Passes.Poll(checkpoints.Get()); passed > 0; --passed)
        if (m_Ride.checkpointSeconds.size() < RideRecording::k_MaxCheckpoints) m_Ride.checkpointSeconds.push_back(now);

    if (RaceFinish* lap = race.Get()) {
        // The lap's own time is used, not `now`, so the stored time matches the one that earned
        // the stars.
        if (lap->IsFinished()) Finish(lap->LapStars(), lap->LapSeconds());
    } else if (LevelManagerNew::instanceExists() && LevelManagerNew::instance()->levelState() == MyLevelState::Win) {
        Finish(MyEndGameScreen::ScoreOf(stars.Get()), now);
    }
}

void RideRecorder::Finish(int32_t starCount, float seconds) {
    m_Finished = true;
    const std::string level = Engine::Current().Scenes().ActiveSceneName();
    // Sampling stops at this limit, so a full recording may lack its end and is dropped.
    // m_Finished is already set, so nothing more is recorded.
    if (m_Ride.samples.size() >= RideRecording::k_MaxSamples) {
        Log::Info("[REPLAY] The ride of {} took longer than {} s and is not kept", level, RideRecording::k_MaxSeconds);
        return;
    }
    m_Ride.stars = starCount;
    m_Ride.seconds = seconds;
    if (const auto* worn = m_Horse->Owner().GetComponent<WornDecorations>()) {
        m_Ride.horseIndex = worn->horseIndex;
        // Sets bit n for each item n that is switched on: items 0 and 2 give 5.
        for (int item = 0; item < Decorations::k_ItemCount; ++item)
            if (const SceneObject* object = worn->items.Item(item); object && object->ActiveSelf())
                m_Ride.decorations = static_cast<uint8_t>(m_Ride.decorations | (1u << item));
    }
    BestRide::Offer(level, m_Ride);
}

}  // namespace hb
