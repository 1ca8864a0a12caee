/*
 * Announces the end of the intro after a set number of seconds, counted by a timer that OnCreate
 * makes and OnFrame ticks; LevelManager listens and moves on to Building.
 */
#include "game/battle/level/LevelIntro.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Time.h"

namespace hb {

HB_REGISTER(LevelIntro) { type.Base<Component>(); }
HB_REGISTER(TimedLevelIntro) {
    type.Base<LevelIntro>();
    type.Field("time", &TimedLevelIntro::time);
}

void LevelIntro::SafelyCallIntroCompleted() {
    if (introCompleted.HasSubscribers()) introCompleted.Raise();
}

void TimedLevelIntro::OnCreate() {
    // The callback may hold this, because the component owns the timer.
    m_Timer = std::make_unique<Timer>(time, [this] { SafelyCallIntroCompleted(); });
}

void TimedLevelIntro::OnFrame() {
    if (m_Timer && m_Timer->Tick(Time::DeltaTime())) m_Timer.reset();
}

}  // namespace hb
