/*
 * Opens and closes a tower's info panel with animation clips, keeping track of the stage in
 * m_State. PlayClip tells whether a clip is still running, and from that Show and Hide pick the
 * in-between state or go straight to the final one. A missing player or clip therefore still ends
 * in Shown or Hidden.
 */
#include "game/battle/hud/BuildInfoUI.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/battle/hud/TowerUI.h"

namespace hb {

HB_REGISTER(BuildInfoUI) {
    type.Base<Component>();
    type.Field("anim", &BuildInfoUI::anim);
    type.Field("showClipName", &BuildInfoUI::showClipName);
    type.Field("hideClipName", &BuildInfoUI::hideClipName);
    type.Method("ShowEnd", &BuildInfoUI::ShowEnd);
    type.Method("HideEnd", &BuildInfoUI::HideEnd);
}

void BuildInfoUI::OnCreate() {
    m_Canvas = Owner().GetComponent<Canvas>();
    m_TowerUI = Owner().GetComponent<TowerUI>();
}

bool BuildInfoUI::PlayClip(const std::string& clip, bool toEnd) {
    AnimationPlayer* player = anim.Get();
    // False means there is nothing to wait for: the clip could not play, or was put at its end
    // below.
    if (!player || !player->Play(clip)) return false;
    if (toEnd) {
        player->SetNormalizedTime(clip, 1);
        return false;
    }
    // Qualified because the plain name means this class's own states here.
    const hb::AnimationState* s = player->State(clip);
    return s && s->NormalizedTime() < 1;
}

void BuildInfoUI::Show(Tower& controller) {
    // Done before the state check, so a panel that is already open switches to the new tower
    // without replaying its clip.
    if (TowerUI* panel = m_TowerUI.Get()) panel->Show(&controller);
    if (m_State == AnimationState::Shown) return;
    const bool wasHiding = m_State == AnimationState::Hiding;
    // A show that interrupts a hide jumps to the end of the show clip and counts as Shown at once.
    const bool running = PlayClip(showClipName, wasHiding);
    m_State = !wasHiding && running ? AnimationState::Showing : AnimationState::Shown;
}

void BuildInfoUI::Hide() {
    if (m_State == AnimationState::Hidden) return;
    // The tower panel is told to hide before the clip starts, not when it ends.
    if (TowerUI* panel = m_TowerUI.Get()) panel->Hide();
    m_State = PlayClip(hideClipName, false) ? AnimationState::Hiding : AnimationState::Hidden;
}

}  // namespace hb
