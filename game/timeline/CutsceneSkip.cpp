#include "game/timeline/CutsceneSkip.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/BackKey.h"

namespace hb {

HB_REGISTER(CutsceneSkip) {
    type.Base<Component>();
    type.Field("director", &CutsceneSkip::director);
    type.Field("notBefore", &CutsceneSkip::notBefore);
}

namespace {

constexpr Key k_PadButtons[] = {Key::PadA,    Key::PadB,    Key::PadX,           Key::PadY,
                                Key::PadStart, Key::PadBack, Key::PadLeftShoulder, Key::PadRightShoulder};

}  // namespace

bool CutsceneSkip::SkipPressed(const Object* asker) {
    // A tap or click on a control (the pause button) is the control's, not a skip.
    if (BackKeyPressed(asker) || (Input::GetMouseButtonDown(0) && !IsPointerOverUi())) return true;
    for (const Touch& touch : Input::Touches())
        if (touch.phase == TouchPhase::Began && !IsPointerOverUi(touch.fingerId)) return true;
    for (Key key : k_PadButtons)
        if (Input::GetKeyDown(key)) return true;
    return false;
}

void CutsceneSkip::OnFrame() {
    TimelineDirector* played = director.Get();
    const bool playing = played && played->State() != TimelineState::Stopped;
    Hold(playing);
    if (!playing || played->CurrentTime() < notBefore) return;
    if (!SkipPressed(this)) return;
    Log::Info("[CUTSCENE] Skipped '{}' at {:.2f} s", played->Owner().name, played->CurrentTime());
    // The key stays held into the next frame, so nothing later in this one takes the press.
    played->Skip();
}

void CutsceneSkip::OnDisable() { Hold(false); }

void CutsceneSkip::Hold(bool held) {
    if (held == m_Holding) return;
    m_Holding = held;
    if (held) TakeBackKey(this);
    else ReleaseBackKey(this);
}

}  // namespace hb
