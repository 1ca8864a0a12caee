/*
 * Looks up the object's AnimationPlayer once, at start, and passes clip names on to it; without
 * one, Play does nothing.
 */
#include "game/ui/PlayAnimation.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(PlayAnimation) {
    type.Base<Component>();
    type.Method("Play", &PlayAnimation::Play);
}

void PlayAnimation::OnStart() { m_Animation = GetComponent<AnimationPlayer>(); }

void PlayAnimation::Play(const std::string& animationName) {
    if (AnimationPlayer* animation = m_Animation.Get()) animation->Play(animationName);
}

}  // namespace hb
