#pragma once
// The music of the riding and battle scenes: one player that outlives scene changes, so
// the theme of the scene being left can fade out while the next one fades in. Two decks
// take turns; a new theme starts silent on the idle deck and rises while the other falls.
//
// A scene asks for its theme through a SceneMusic. A scene that loads without one (the
// menus, whose music the SoundManager plays) fades the last theme out. The decks take the
// mixer route, loop flag and volume of the theme's own audio source, so the mixer's music
// group and its switches apply to them.
#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/scene/Scene.h"
#include "game/audio/SimpleFXSynth.h"
#include "game/audio/VolumeFade.h"

namespace hb {

class MusicPlayer : public Component {
public:
    static constexpr float k_DefaultFade = 1.0f;  // seconds

    float fadeSeconds = k_DefaultFade;  // for a scene that brings no theme

    // The live player, or null before any scene asked for music.
    [[nodiscard]] static MusicPlayer* Instance() noexcept;
    // The live player, made in the scene that survives scene changes when there is none.
    static MusicPlayer& Shared();

    // Cross-fades to `theme` over `seconds`; the theme already playing carries on.
    void Play(SimpleFXSynth& theme, float seconds);
    void FadeOut(float seconds);
    // The effect name of the theme playing (or rising); empty when fading out or silent.
    [[nodiscard]] const std::string& Current() const noexcept { return m_Decks[m_Front].theme; }
    // The deck now playing the current theme.
    [[nodiscard]] AudioSource* CurrentSource() const { return m_Decks[m_Front].source.Get(); }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    struct Deck {
        Ref<AudioSource> source;
        VolumeFade fade;
        std::string theme;
    };
    Deck& MakeDeck(size_t index);
    void OnSceneLoaded(Scene& scene);

    std::array<Deck, 2> m_Decks;
    size_t m_Front = 0;
    EventToken m_SceneToken = 0;
    static inline MusicPlayer* s_Instance = nullptr;
};

}  // namespace hb
