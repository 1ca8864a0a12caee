/*
 * Keeps one deadline in real time, set at start and moved on after each play; every frame compares
 * the clock with it.
 */
#include "game/ui/IntervalParticleSystemPlayer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(IntervalParticleSystemPlayer) {
    type.Base<Component>();
    type.Field("particleSystemToPlay", &IntervalParticleSystemPlayer::particleSystemToPlay);
    type.Field("interval", &IntervalParticleSystemPlayer::interval);
}

// The first play comes one interval after the start, not at once.
void IntervalParticleSystemPlayer::OnStart() { m_NextPlayTime = Time::RealTimeSinceStartup() + interval; }

void IntervalParticleSystemPlayer::OnFrame() {
    ParticleSystem* system = particleSystemToPlay.Get();
    if (!system || Time::RealTimeSinceStartup() < m_NextPlayTime) return;
    system->Play();
    // Counted from this frame, not from the old deadline: with an interval of 1, a play due at 5.0
    // but made at 5.02 is followed by one due at 6.02.
    m_NextPlayTime = Time::RealTimeSinceStartup() + interval;
}

}  // namespace hb
