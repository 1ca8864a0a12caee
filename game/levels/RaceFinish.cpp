/*
 * Times a lap by the scene clock and settles its result once. OnFrame shows the running time until
 * Finish fixes the time and the stars, which RideRecorder reads when it sees IsFinished. The
 * completion hook, session, rider, label and canvas may each be missing; Finish skips that part
 * and carries on with the rest.
 */
#include "game/levels/RaceFinish.h"

#include "engine/content/TypeRegistry.h"

#include <string>

#include "engine/riding/HorseRider.h"
#include "engine/riding/RiderInput.h"
#include "engine/scene/Time.h"
#include "game/levels/PlaySessionManager.h"
#include "game/levels/ThingMonitor.h"

namespace hb {

HB_REGISTER(RaceFinish) {
    type.Base<Component>();
    type.Field("completion", &RaceFinish::completion);
    type.Field("threeStarSeconds", &RaceFinish::threeStarSeconds);
    type.Field("twoStarSeconds", &RaceFinish::twoStarSeconds);
    type.Field("resultText", &RaceFinish::resultText);
    type.Field("lapTimeText", &RaceFinish::lapTimeText);
    type.Field("finishCanvas", &RaceFinish::finishCanvas);
    type.Field("finished", &RaceFinish::finished);
    type.Method("Finish", &RaceFinish::Finish);
}

// Both limits are inclusive. With the defaults, 45.0 s gives three stars, 45.4 s two and 60.5 s
// one. The display drops the fraction, so a lap of 45.4 s reads as 45 and still earns two.
int32_t RaceFinish::StarsFor(float seconds) const noexcept {
    if (seconds <= threeStarSeconds) return 3;
    if (seconds <= twoStarSeconds) return 2;
    return 1;
}

void RaceFinish::Finish() {
    if (m_Finished) return;
    // Set before the calls below, so that a call back into Finish from one of them cannot pay the
    // stars twice.
    m_Finished = true;
    const float seconds = Time::TimeSinceSceneLoad();
    const int32_t stars = StarsFor(seconds);
    m_LapSeconds = seconds;
    m_LapStars = stars;
    ShowLapTime(static_cast<int32_t>(seconds));
    if (Complet_Level* hook = completion.Get()) hook->LevelComplete(stars);
    if (PlaySessionManager* session = PlaySessionManager::Instance()) session->GameOver();
    RiderInput::Block(this);
    if (HorseRider* rider = HorseRider::Current()) rider->Halt();
    if (TextLabel* label = resultText.Get())
        label->text = "Lap in " + ThingMonitor::FormatTimeLeft(static_cast<int32_t>(seconds)) + "\n" + std::to_string(stars) +
                      (stars == 1 ? " star" : " stars") + ", +" + std::to_string(stars * Complet_Level::k_CoinsPerStar) + " coins";
    if (Canvas* canvas = finishCanvas.Get()) canvas->SetShown(true);
    finished.Invoke();
}

void RaceFinish::ShowLapTime(int32_t seconds) {
    // Asked every frame, but the text is rebuilt only when the whole second changes. The initial
    // -1 matches no time, so second 0 is written too.
    if (seconds == m_ShownSeconds) return;
    m_ShownSeconds = seconds;
    if (TextLabel* label = lapTimeText.Get()) label->text = "Lap " + ThingMonitor::FormatTimeLeft(seconds);
}

void RaceFinish::OnFrame() {
    if (!m_Finished) ShowLapTime(static_cast<int32_t>(Time::TimeSinceSceneLoad()));
}

// Lifts the block that Finish placed with the same pointer; it also runs when the race was never
// finished.
void RaceFinish::OnDestroy() { RiderInput::Unblock(this); }

}  // namespace hb
