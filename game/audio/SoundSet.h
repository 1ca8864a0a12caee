#pragma once
// The sounds a scene can play, made from synthesised sound templates: when created it
// copies each template (an object with an AudioSource and a SimpleFXSynth) below its own
// object, and then plays them by effect name. Buttons wire their click list to
// `SoundSet.Play` with the effect name as the argument; other components ask it for a
// synth or its clip. See docs/CONTENT.md for the sound templates.
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "game/audio/SimpleFXSynth.h"

namespace hb {

class SceneObject;

class SoundSet : public Component {
public:
    std::vector<Ref<SceneObject>> sounds;  // templates under templates/sounds/

    // Plays the effect (restarting it); a warning when the set has no such effect.
    void Play(const std::string& fxName);
    // Plays the effect over whatever it is already playing.
    void PlayOneShot(const std::string& fxName);
    void Stop(const std::string& fxName);
    [[nodiscard]] SimpleFXSynth* Find(const std::string& fxName) const;
    // The effect's rendered clip, as its synth holds it once enabled; null when unknown or
    // not yet rendered.
    [[nodiscard]] AudioClip* Clip(const std::string& fxName) const;

protected:
    void OnCreate() override;

private:
    std::vector<Ref<SimpleFXSynth>> m_Synths;
};

}  // namespace hb
