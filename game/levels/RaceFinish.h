#pragma once
// The end of the horse race: wired to the race monitor's AllDead, it turns the time taken
// for the lap into stars (three under `threeStarSeconds`, two under `twoStarSeconds`, else
// one), pays them through the level-completion hook, ends the run, shows the result and
// stops the horse. A second finish changes nothing. While the horse rides, `lapTimeText`
// shows the time taken so far, since the stars depend on it; it stops at the lap's time.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/stable/Complet_Level.h"

namespace hb {

class RaceFinish final : public Component {
    HB_REFLECT(RaceFinish)

public:
    Ref<Complet_Level> completion;
    float threeStarSeconds = 45;
    float twoStarSeconds = 60;
    Ref<TextLabel> resultText;
    Ref<TextLabel> lapTimeText;
    Ref<Canvas> finishCanvas;
    WiredEvent finished;

    void Finish();
    [[nodiscard]] int32_t StarsFor(float seconds) const noexcept;
    [[nodiscard]] bool IsFinished() const noexcept { return m_Finished; }
    // The lap's time and stars, once finished.
    [[nodiscard]] float LapSeconds() const noexcept { return m_LapSeconds; }
    [[nodiscard]] int32_t LapStars() const noexcept { return m_LapStars; }

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ShowLapTime(int32_t seconds);

    bool m_Finished = false;
    float m_LapSeconds = 0;
    int32_t m_LapStars = 0;
    int32_t m_ShownSeconds = -1;
};

}  // namespace hb
