/*
 * Keeps the component registered with the current engine's audio system as a listener from
 * OnEnable until OnDisable.
 */
#include "engine/audio/SoundListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(SoundListener) { type.Base<Component>(); }

void SoundListener::OnEnable() { AudioSystem::Of(Engine::Current()).AddListener(this); }

void SoundListener::OnDisable() {
    // With no audio system to be found there is nothing to leave.
    if (auto* system = Engine::Current().GetSystem<AudioSystem>()) system->RemoveListener(this);
}

}  // namespace hb
