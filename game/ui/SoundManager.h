#pragma once
// The long-lived sound player of the menus and the stable. One live instance, reached as
// SoundManager::Instance() (null in scenes without one; callers test it). It plays the
// content's synthesised effects by name: each Sound names an effect of `library` and
// counts its plays now running, so one sound never overlaps itself more than
// `maxSimultaneousSounds` times and each further overlap is quieter (1, 1/2, 1/3 ...).
//
// Music plays on `bgmSource`; when that is left unset, on the library's own source of the
// music effect. The music and sound switches live in the preference store
// ("MusicPreference", "SoundPreference": 1 on, 0 off, on when absent) and act on the
// audio system's group switches, so they hold for every source routed to the mixer's
// "Music" or "SFX" group (or under them), in every scene, with or without a manager; the
// app applies the stored switches when it starts (ApplyStoredSwitches).
//
// The music belongs to the menus: a scene without a menu fades it out over
// `musicFadeSeconds` (the scene brings its own, see MusicPlayer), and coming back to a menu
// fades it in again.
//
// A second manager (the menu entered again) switches itself off at once and is removed at
// the end of the frame, so the first one keeps playing and nothing is freed while it is
// still being created.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundSet.h"
#include "game/audio/VolumeFade.h"

namespace hb {

enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

struct Sound {
    std::string clip;                   // the effect's name (a SimpleFXSynth fxName)
    int32_t simultaneousPlayCount = 0;  // plays of this sound now running
};

class SoundManager : public Component {
public:
    static constexpr const char* k_MusicPreference = "MusicPreference";
    static constexpr const char* k_SoundPreference = "SoundPreference";
    // The mixer groups the switches silence.
    static constexpr const char* k_MusicGroup = "Music";
    static constexpr const char* k_EffectsGroup = "SFX";

    Sound button{"button"};
    Sound BackBtn{"BackBtn"};
    Sound coin{"coin"};
    Sound rewarded{"rewarded"};
    Sound unlock{"unlock"};
    Sound gameOver{"gameOver"};
    Sound tick{"tick"};
    Sound background{"background"};
    int32_t maxSimultaneousSounds = 7;
    Ref<AudioSource> bgmSource;
    Ref<AudioSource> sfxSource;
    Ref<AudioSource> specialSfxSource;  // may be unset
    PlayingState musicState = PlayingState::Stopped;
    Ref<SoundSet> library;          // renders the effects the sounds name
    bool playMusicOnStart = true;   // the background sound, looping, in menu scenes
    float musicFadeSeconds = 1.0f;  // the music's rise and fall at a change of scene

    static Event<bool>& MusicStatusChanged();
    static Event<bool>& SoundStatusChanged();

    [[nodiscard]] static SoundManager* Instance() noexcept;

    void PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);
    // For wired controls: plays the named sound of this manager once.
    void PlayNamed(const std::string& soundName);
    void PlayMusic(Sound& sound, bool loop);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    // Glides the music to silence over `seconds` and then stops it; `musicState` is
    // `Stopped` at once, so a menu reached during the fade starts it again.
    void FadeOutMusic(float seconds);

    [[nodiscard]] static bool IsMusicOff();
    [[nodiscard]] static bool IsSoundOff();
    void SetMusicOn(bool on);
    void SetSoundOn(bool on);
    // The stored switches, applied to the current engine's audio.
    static void ApplyStoredSwitches();
    void ToggleMusic() { SetMusicOn(IsMusicOff()); }
    void ToggleSound() { SetSoundOn(IsSoundOff()); }

    // The sound of this manager called `soundName` ("button", "BackBtn", ...), or null.
    [[nodiscard]] Sound* Find(const std::string& soundName);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    [[nodiscard]] AudioClip* ClipOf(const Sound& sound) const;
    void OnSceneLoaded(Scene& scene);
    [[nodiscard]] AudioSource* MusicSource() const;
    // Plays whose overlap count has yet to fall; cleared when the manager is switched off.
    std::vector<Sound*> m_Running;
    EventToken m_SceneToken = 0;
    VolumeFade m_MusicFade;
    float m_MusicVolume = -1;  // the music source's authored volume, once read
    static inline SoundManager* s_Instance = nullptr;
};

}  // namespace hb
