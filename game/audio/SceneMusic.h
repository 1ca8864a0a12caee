#pragma once
// A scene's music: the themes it may play, each a looping sound template, handed to the
// MusicPlayer that outlives the scene. The first theme starts with the scene, fading in
// while whatever played before fades out, and the others render after it; wired calls
// switch themes later (a battle's last wave, an end screen once its jingle is over).
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "game/audio/SimpleFXSynth.h"

namespace hb {

class SceneMusic : public Component {
public:
    std::vector<Ref<SimpleFXSynth>> themes;  // templates under templates/sounds/
    float fadeSeconds = 1.5f;
    float laterSeconds = 2.5f;  // PlayLater's wait, unscaled (end screens stop the clock)

    // Cross-fades to the theme named `fxName`; a warning when the scene has none.
    void Play(const std::string& fxName);
    // The same after `laterSeconds`.
    void PlayLater(const std::string& fxName);
    [[nodiscard]] SimpleFXSynth* Find(const std::string& fxName) const;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void PrepareLaterThemes();

    size_t m_Prepared = 0;  // themes whose render has been started
    std::string m_Pending;
    float m_PendingLeft = 0;
};

// The themes an end screen turns to once its jingle is over.
struct EndMusic {
    Ref<SceneMusic> music;  // may be unset: the music plays on
    std::string victory;    // theme names of `music`; empty: no change
    std::string defeat;

    void Play(bool won) const;
};

}  // namespace hb
