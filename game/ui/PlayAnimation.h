#pragma once
// Plays a named clip of its object's legacy animation, for designer-wired controls.
#include <string>

#include "engine/anim/AnimationPlayer.h"

namespace hb {

class PlayAnimation : public Component {
public:
    void Play(const std::string& animationName);

protected:
    void OnStart() override;

private:
    Ref<AnimationPlayer> m_Animation;
};

}  // namespace hb
