#pragma once
// Lets the player skip a cutscene: once its `director` has played `notBefore` seconds, the
// back key (Escape), a tap or click that is not on a control, or any controller button
// skips it to its end (TimelineDirector::Skip), so the scene is left as the end of the
// cutscene leaves it.
// While the cutscene plays this holds the back key, so the same press neither pauses the
// game nor reaches the menu underneath; a press in the first second does nothing at all.
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/timeline/TimelineDirector.h"

namespace hb {

class CutsceneSkip final : public Component {
    HB_REFLECT(CutsceneSkip)

public:
    Ref<TimelineDirector> director;
    float notBefore = 1;  // seconds of the cutscene before a press skips it

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    [[nodiscard]] static bool SkipPressed(const Object* asker);
    void Hold(bool held);

    bool m_Holding = false;
};

}  // namespace hb
