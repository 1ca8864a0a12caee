/*
 * Watches the sizes of shared sets by polling: each frame the current count is compared with the
 * previous one, and only a difference updates a label or raises AllDead. ThingMonitor also runs a
 * countdown, a chain of one-second callbacks that each schedule the next. The two sides meet in
 * gameOver, which silences AllDead and ends the chain. The race monitor has the checkpoint half
 * alone.
 */
#include "game/levels/ThingMonitor.h"

#include "engine/content/TypeRegistry.h"

#include "engine/scene/Routine.h"

namespace hb {

HB_REGISTER(ThingMonitor) {
    type.Base<Component>();
    type.Field("Set", &ThingMonitor::Set);
    type.Field("StarSet", &ThingMonitor::StarSet);
    type.Field("AllDead", &ThingMonitor::AllDead);
    type.Field("CheckpointsText", &ThingMonitor::CheckpointsText);
    type.Field("StarsText", &ThingMonitor::StarsText);
    type.Field("TimeText", &ThingMonitor::TimeText);
    type.Field("previousCount", &ThingMonitor::previousCount);
    type.Field("previousCountStars", &ThingMonitor::previousCountStars);
    type.Field("timeCompleted", &ThingMonitor::timeCompleted);
    type.Field("levelTime", &ThingMonitor::levelTime);
    type.Field("totalSeconds", &ThingMonitor::totalSeconds);
    type.Field("gameOver", &ThingMonitor::gameOver);
    type.Field("pause", &ThingMonitor::pause);
    type.Method("Pause", &ThingMonitor::Pause);
    type.Method("UpdateText", &ThingMonitor::UpdateText);
    type.Method("UpdateStarsText", &ThingMonitor::UpdateStarsText);
}

HB_REGISTER(ThingMonitorForRace) {
    type.Base<Component>();
    type.Field("Set", &ThingMonitorForRace::Set);
    type.Field("AllDead", &ThingMonitorForRace::AllDead);
    type.Field("CheckpointsText", &ThingMonitorForRace::CheckpointsText);
    type.Field("previousCount", &ThingMonitorForRace::previousCount);
    type.Field("previousCountStars", &ThingMonitorForRace::previousCountStars);
    type.Field("gameOver", &ThingMonitorForRace::gameOver);
    type.Field("pause", &ThingMonitorForRace::pause);
    type.Method("Pause", &ThingMonitorForRace::Pause);
    type.Method("UpdateText", &ThingMonitorForRace::UpdateText);
}

namespace {

template <typename S>
int32_t CountOf(const Ref<S>& set) {
    const S* s = set.Get();
    // An unset set counts as empty, the same as one whose members are all gone.
    return s ? static_cast<int32_t>(s->Items.size()) : 0;
}

void Write(const Ref<TextLabel>& label, std::string text) {
    if (TextLabel* l = label.Get()) l->text = std::move(text);
}

}  // namespace

// Seconds are not padded: 125 gives "2m 5s ", with the trailing space.
std::string ThingMonitor::FormatTimeLeft(int32_t secondsLeft) {
    // Truncating division: a clock that ran past zero reads "0m -1s ", as it counted.
    return std::to_string(secondsLeft / 60) + "m " + std::to_string(secondsLeft % 60) + "s ";
}

int32_t ThingMonitor::CheckpointCount() const { return CountOf(Set); }

int32_t ThingMonitor::StarCount() const { return CountOf(StarSet); }

void ThingMonitor::UpdateText() { Write(CheckpointsText, std::to_string(CheckpointCount())); }

void ThingMonitor::UpdateStarsText() { Write(StarsText, std::to_string(StarCount())); }

// Fills the label at once but leaves previousCount alone, so the first OnFrame still does its own
// comparison.
void ThingMonitor::OnEnable() { UpdateText(); }

void ThingMonitor::OnStart() { Init(); }

void ThingMonitor::Init() { ScheduleTick(); }

void ThingMonitor::ScheduleTick() {
    // Fires once, so the clock runs on only if SecondElapsed schedules again.
    RunAfter(1.0f, [this] { SecondElapsed(); });
}

void ThingMonitor::OnFrame() {
    const int32_t n = CheckpointCount();
    if (n != previousCount) {
        UpdateText();
        previousCount = n;
        // Inside the change test, so an empty set raises this once and not on every frame. If a
        // checkpoint returns and is passed again, it is raised again.
        if (n <= 0 && !gameOver) AllDead.Invoke();
    }
    const int32_t s = StarCount();
    if (s != previousCountStars) {
        UpdateStarsText();
        previousCountStars = s;
    }
}

void ThingMonitor::SecondElapsed() {
    // Looked at only when a second is up. A paused clock keeps ticking without counting, which
    // lets it carry on after the pause.
    if (pause) {
        ScheduleTick();
        return;
    }
    ++totalSeconds;
    Write(TimeText, FormatTimeLeft(levelTime - totalSeconds));
    // With a levelTime of 60 the sixtieth tick writes "0m 0s " and ends here, with no further tick
    // scheduled.
    if (totalSeconds >= levelTime) {
        if (!gameOver) {
            TimeElapsed();
            // From now on OnFrame still updates the counts but no longer raises AllDead.
            gameOver = true;
        }
        return;
    }
    // The flag may have been set from outside before time ran out; the clock then stops after this
    // second.
    if (!gameOver) ScheduleTick();
}

void ThingMonitor::TimeElapsed() { SafelyBroadcastWaveCompletedEvent(); }

void ThingMonitor::SafelyBroadcastWaveCompletedEvent() {
    // Running out of time matters only while checkpoints remain; with none left, timeCompleted
    // stays silent.
    if (CheckpointCount() > 0) timeCompleted.Invoke();
}

void ThingMonitorForRace::UpdateText() { Write(CheckpointsText, std::to_string(CountOf(Set))); }

void ThingMonitorForRace::OnEnable() { UpdateText(); }

void ThingMonitorForRace::OnFrame() {
    const int32_t n = CountOf(Set);
    // An unchanged count leaves early, so AllDead below is raised only on the frame where the set
    // becomes empty.
    if (n == previousCount) return;
    UpdateText();
    previousCount = n;
    if (n <= 0 && !gameOver) AllDead.Invoke();
}

}  // namespace hb
