#pragma once
// Slides in the description of the tower being placed (through the tower panel on the
// same object) with a show clip and out with a hide clip; the clips' end hooks finish
// each move.
#include <cstdint>
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class AnimationPlayer;
class Canvas;
class Tower;
class TowerUI;

class BuildInfoUI : public Component {
public:
    enum class AnimationState : int32_t { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };

    Ref<AnimationPlayer> anim;
    std::string showClipName = "Show";
    std::string hideClipName = "Hide";

    virtual void Show(Tower& controller);
    virtual void Hide();
    void ShowEnd() { m_State = AnimationState::Shown; }
    void HideEnd() { m_State = AnimationState::Hidden; }
    [[nodiscard]] AnimationState state() const noexcept { return m_State; }

protected:
    void OnCreate() override;

private:
    // Plays `clip` and answers whether it is still running.
    bool PlayClip(const std::string& clip, bool toEnd);

    Ref<TowerUI> m_TowerUI;
    Ref<Canvas> m_Canvas;
    AnimationState m_State = AnimationState::Hidden;
};

}  // namespace hb
