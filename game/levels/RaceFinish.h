#pragma once
// The end of the horse race: wired to the race monitor's AllDead, it turns the time taken
// for the lap into stars (three under `threeStarSeconds`, two under `twoStarSeconds`, else
// one), pays them through the level-completion hook, ends the run, shows the result and
// stops the horse. A second finish changes nothing.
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
    Ref<Canvas> finishCanvas;
    WiredEvent finished;

    void Finish();
    [[nodiscard]] int32_t StarsFor(float seconds) const noexcept;
    [[nodiscard]] bool IsFinished() const noexcept { return m_Finished; }

protected:
    void OnDestroy() override;

private:
    bool m_Finished = false;
};

}  // namespace hb
